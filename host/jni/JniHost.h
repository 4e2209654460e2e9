#pragma once

#include "host/HostBridge.h"

#include <jni.h>

#include <string>
#include <vector>

// The host bridge to a Java host: static methods of the class "com/vantorel/tarnixpombi/TarnixPombi".
//
//   getDatabasePath     ()Ljava/lang/String;
//   getLocalizeString   (ILjava/lang/String;)Ljava/lang/String;
//   setCurrentLanguage  (Ljava/lang/String;)V
//   alertView           (IILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V
//   showInterstitial    ()V
//
// A method the class lacks makes its call do nothing and a string result empty; so does an
// exception the method throws. No Java exception is left pending after a call. Strings cross as
// UTF-16. The device language is not among the host's methods: it is given at construction.
//
// Calls come from the main thread, which must be attached to the Java VM (the thread that runs the
// engine's frame loop is); each call runs in its own local reference frame.
class JniHost : public HostBridge {
public:
    // Spelt as the Java hosts expect: keep it so (docs/ARCHITECTURE.md).
    static constexpr const char* kHostClassName = "com/vantorel/tarnixpombi/TarnixPombi";

    // Finds the host class by name through the calling thread's class loader.
    explicit JniHost(JavaVM* vm, int deviceLanguage = kLanguageEnglish);
    // Uses the host class the Java side hands over, for threads whose loader cannot find it.
    JniHost(JavaVM* vm, jclass hostClass, int deviceLanguage = kLanguageEnglish);
    ~JniHost() override;

    std::string getDatabasePath() override;
    std::string getLocalizeString(unsigned id, const std::string& defaultText) override;
    void setCurrentLanguage(const std::string& language) override;
    int getDeviceLanguage() override { return deviceLanguage_; }
    void alertView(AlertViewDelegate* delegate, int tag, const std::string& title, const std::string& message,
                   const std::string& firstButton, const std::vector<std::string>& otherButtons) override;
    void showInterstitial() override;

    bool hasHostClass() const { return hostClass_ != nullptr; }

private:
    JNIEnv* currentEnv() const;
    void keepHostClass(JNIEnv* env, jclass hostClass);
    // Runs call(env, method) inside a local frame when the host class has the static method, and
    // clears whatever exception the lookup or the call leaves. False when nothing was called.
    template <class Call>
    bool callStatic(const char* name, const char* signature, Call&& call);

    JavaVM* vm_;
    jclass hostClass_ = nullptr;  // a global reference
    int deviceLanguage_;
};
