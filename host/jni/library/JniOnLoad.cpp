#include "host/jni/JniHost.h"
#include "host/jni/JniLog.h"

#include <jni.h>

namespace {

// The host the library installs while a Java VM has it loaded. It is not destroyed at exit: the VM
// may already be gone by then, and the host releases its class through the VM.
JniHost* loadedHost = nullptr;

}  // namespace

// Called by the Java VM when a host loads the library (System.loadLibrary): installs the bridge to
// the host class, found through the class loader of the class that loaded the library. The name
// and the version answered are the Java VM's: keep them so (docs/ARCHITECTURE.md).
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    delete loadedHost;
    loadedHost = new JniHost(vm);
    if (!loadedHost->hasHostClass())
        jniDebugLog("loaded without the host class: host calls will do nothing");
    HostBridge::setShared(loadedHost);
    return JNI_VERSION_1_6;
}

// Called when the class loader that loaded the library is collected.
extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*)
{
    HostBridge::setShared(nullptr);
    delete loadedHost;
    loadedHost = nullptr;
}
