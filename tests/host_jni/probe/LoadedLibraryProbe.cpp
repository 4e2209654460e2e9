// Natives of the test program jnitest.LoadLibraryMain, in a library of their own beside the bridge
// it loads: they reach the host the bridge installed when the VM loaded it, from a thread of their
// own that they attach to the VM, as a Java host's rendering thread runs the game.
#include "host/AlertViewDelegate.h"
#include "host/HostBridge.h"

#include <jni.h>

#include <string>
#include <thread>

namespace {

class RecordingDelegate : public AlertViewDelegate {
public:
    void clickedButtonAtIndex(int tag, int index) override
    {
        presses += "tag " + std::to_string(tag) + " index " + std::to_string(index) + ";";
    }
    std::string presses;
};

RecordingDelegate* delegate = nullptr;

}  // namespace

extern "C" {

// Asks the host for its database path and opens an alert (tag 7, buttons "No" and "Yes") from a
// thread attached to the VM for the calls; returns the path, or what went wrong.
JNIEXPORT jstring JNICALL Java_jnitest_LoadLibraryMain_callHostFromAttachedThread(JNIEnv* env, jclass)
{
    JavaVM* vm = nullptr;
    env->GetJavaVM(&vm);
    std::string answer;
    std::thread caller([&] {
        JNIEnv* threadEnv = nullptr;
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&threadEnv), nullptr) != JNI_OK) {
            answer = "the thread could not be attached";
            return;
        }
        delete delegate;
        delegate = new RecordingDelegate();
        answer = HostBridge::shared().getDatabasePath();
        HostBridge::shared().alertView(delegate, 7, "Reset", "Reset all?", "No", {"Yes"});
        vm->DetachCurrentThread();
    });
    caller.join();
    return env->NewStringUTF(answer.c_str());
}

// The presses the alert's delegate received, as "tag T index I;" each.
JNIEXPORT jstring JNICALL Java_jnitest_LoadLibraryMain_pressesReceived(JNIEnv* env, jclass)
{
    return env->NewStringUTF(delegate ? delegate->presses.c_str() : "no alert");
}
}
