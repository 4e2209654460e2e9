/*
 * Carries the game's requests to static methods of a Java class and brings string results back.
 * Construction pins the class with a global reference. Each call into Java then goes through
 * callStatic, which finds the environment and method, opens a local frame and clears exceptions,
 * while the lambda given to it converts the arguments and makes the call. Lambdas must stop at a
 * pending exception, since most JNI functions may not be called while one is pending.
 */
#include "host/jni/JniHost.h"

#include "host/AlertViewDelegate.h"
#include "host/jni/AlertButtonText.h"
#include "host/jni/JniLog.h"
#include "host/jni/Utf16.h"

#include <cstdint>
#include <type_traits>

// Lets the uint16_t buffers of the UTF-16 helpers pass to and from JNI without a cast.
static_assert(std::is_same_v<jchar, uint16_t>, "Java chars are UTF-16 code units");

namespace {

// Room for the arguments and the result of one call.
constexpr jint kLocalFrameCapacity = 16;

// Tells whether an exception was pending, so a caller can test for failure and clean up in one
// step.
bool clearException(JNIEnv* env)
{
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    return true;
}

// Avoids NewStringUTF, which expects modified UTF-8 and so a different encoding beyond U+FFFF. The
// result is a local reference; on failure an exception is left pending for the caller to check.
jstring toJava(JNIEnv* env, const std::string& text)
{
    std::vector<uint16_t> units = utf8ToUtf16(text);
    return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

std::string fromJava(JNIEnv* env, jstring text)
{
    // A Java null and an empty Java string look the same to callers.
    if (!text)
        return {};
    jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (!units)
        return {};
    std::string converted = utf16ToUtf8(units, static_cast<size_t>(length));
    env->ReleaseStringChars(text, units);
    return converted;
}

}  // namespace

JniHost::JniHost(JavaVM* vm, int deviceLanguage) : vm_(vm), deviceLanguage_(deviceLanguage)
{
    JNIEnv* env = currentEnv();
    if (!env)
        return;
    jclass found = env->FindClass(kHostClassName);
    if (clearException(env) || !found) {
        jniDebugLog("host class %s not found", kHostClassName);
        return;
    }
    keepHostClass(env, found);
    // The global reference now keeps the class, so the local one need not last until control
    // returns to Java.
    env->DeleteLocalRef(found);
}

JniHost::JniHost(JavaVM* vm, jclass hostClass, int deviceLanguage) : vm_(vm), deviceLanguage_(deviceLanguage)
{
    if (JNIEnv* env = currentEnv(); env && hostClass)
        keepHostClass(env, hostClass);
}

JniHost::~JniHost()
{
    // DeleteGlobalRef needs the calling thread's environment, so destruction belongs on an
    // attached thread while the VM still exists.
    if (JNIEnv* env = currentEnv(); env && hostClass_)
        env->DeleteGlobalRef(hostClass_);
}

// Asks the VM each time, because a JNIEnv is valid only on its own thread and must not be stored
// in the object.
JNIEnv* JniHost::currentEnv() const
{
    void* env = nullptr;
    if (!vm_ || vm_->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) {
        jniDebugLog("the calling thread is not attached to the Java VM");
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

void JniHost::keepHostClass(JNIEnv* env, jclass hostClass)
{
    hostClass_ = static_cast<jclass>(env->NewGlobalRef(hostClass));
    if (clearException(env))
        hostClass_ = nullptr;
}

template <class Call>
bool JniHost::callStatic(const char* name, const char* signature, Call&& call)
{
    // Testing the class first keeps a host without one from logging a thread problem.
    JNIEnv* env = hostClass_ ? currentEnv() : nullptr;
    if (!env)
        return false;
    if (env->PushLocalFrame(kLocalFrameCapacity) != JNI_OK) {
        // A failed PushLocalFrame leaves an OutOfMemoryError pending, and no frame to pop.
        clearException(env);
        jniDebugLog("no room for local references to call %s", name);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(hostClass_, name, signature);
    bool called = false;
    if (clearException(env) || !method) {
        jniDebugLog("host class has no static method %s%s", name, signature);
    } else {
        call(env, method);
        // Stays true even if the method throws: the result says that the call was made, not that
        // it succeeded.
        called = true;
        if (clearException(env))
            jniDebugLog("%s threw an exception; cleared", name);
    }
    // Frees the local references made during the call, which is why the lambdas delete none. Null
    // is passed because no reference has to survive the frame.
    env->PopLocalFrame(nullptr);
    return called;
}

std::string JniHost::getDatabasePath()
{
    std::string path;
    if (callStatic("getDatabasePath", "()Ljava/lang/String;", [&](JNIEnv* env, jmethodID method) {
            jobject result = env->CallStaticObjectMethod(hostClass_, method);
            if (!env->ExceptionCheck())
                path = fromJava(env, static_cast<jstring>(result));
        }))
        jniDebugLog("getDatabasePath return %s", path.c_str());
    return path;
}

std::string JniHost::getLocalizeString(unsigned id, const std::string& defaultText)
{
    std::string text;
    callStatic("getLocalizeString", "(ILjava/lang/String;)Ljava/lang/String;", [&](JNIEnv* env, jmethodID method) {
        jstring fallback = toJava(env, defaultText);
        if (env->ExceptionCheck())
            return;
        jobject result = env->CallStaticObjectMethod(hostClass_, method, static_cast<jint>(id), fallback);
        if (!env->ExceptionCheck())
            text = fromJava(env, static_cast<jstring>(result));
    });
    return text;
}

void JniHost::setCurrentLanguage(const std::string& language)
{
    callStatic("setCurrentLanguage", "(Ljava/lang/String;)V", [&](JNIEnv* env, jmethodID method) {
        jstring code = toJava(env, language);
        if (!env->ExceptionCheck())
            env->CallStaticVoidMethod(hostClass_, method, code);
    });
}

void JniHost::alertView(AlertViewDelegate* delegate, int tag, const std::string& title, const std::string& message,
                        const std::string& firstButton, const std::vector<std::string>& otherButtons)
{
    callStatic("alertView", "(IILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
               [&](JNIEnv* env, jmethodID method) {
                   const std::string others = joinAlertButtonTitles(otherButtons);
                   const std::string* texts[] = {&title, &message, &firstButton, &others};
                   jstring strings[4];
                   for (int i = 0; i < 4; ++i) {
                       strings[i] = toJava(env, *texts[i]);
                       // Returning with the exception pending leaves it to callStatic to clear;
                       // the alert is then not shown.
                       if (env->ExceptionCheck())
                           return;
                   }
                   // Java receives a number instead of a pointer and hands it back through
                   // alertCallbackNative, so a click can arrive after the delegate is gone.
                   jint handle = delegate ? delegate->alertHandle() : 0;
                   env->CallStaticVoidMethod(hostClass_, method, handle, static_cast<jint>(tag), strings[0],
                                             strings[1], strings[2], strings[3]);
               });
}

void JniHost::showInterstitial()
{
    callStatic("showInterstitial", "()V",
               [&](JNIEnv* env, jmethodID method) { env->CallStaticVoidMethod(hostClass_, method); });
}
