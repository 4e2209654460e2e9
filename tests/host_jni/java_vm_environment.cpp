/*
 * Runs one Java VM around the whole test program and gives the tests access to it. The environment
 * object creates the VM, binds the two native methods and destroys the VM at the end, while the
 * functions of java_vm read the pointer it fills in. Text the VM prints arrives in keepOutput and
 * gathers in a buffer under a mutex until takeOutput empties it.
 */
#include "JavaVmEnvironment.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace {

JavaVM* theVm = nullptr;
std::mutex outputMutex;
std::string output;

jint JNICALL keepOutput(FILE*, const char* format, va_list args)
{
    // The first vsnprintf uses up the argument list it is given, so the length is measured on a
    // copy and args stays whole for the second.
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0)
        return length;
    // One byte more than the length, for the closing zero, which is not kept: "abc" needs a buffer
    // of 4 and appends 3.
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    std::lock_guard<std::mutex> lock(outputMutex);
    output.append(text.data(), static_cast<size_t>(length));
    return length;
}

// Binds the native method to the exported function the host would find by that name.
void bindNative(JNIEnv* env, const char* className, const char* method, const char* signature, const char* symbol)
{
    // RTLD_DEFAULT searches the running program and its loaded libraries, so the function has to
    // be exported to be found.
    void* function = dlsym(RTLD_DEFAULT, symbol);
    ASSERT_NE(function, nullptr) << symbol << " is not exported";
    jclass type = env->FindClass(className);
    ASSERT_NE(type, nullptr) << className;
    JNINativeMethod native{const_cast<char*>(method), const_cast<char*>(signature), function};
    ASSERT_EQ(env->RegisterNatives(type, &native, 1), JNI_OK) << method;
    env->DeleteLocalRef(type);
}

class JavaVmEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::string classPath = "-Djava.class.path=" TARNIX_JNI_FULL_CLASSES;
        // The options point into classPath, which must live until the VM is created. The
        // "vfprintf" entry differs from the others: it carries a function pointer, through which
        // the VM then prints.
        std::vector<JavaVMOption> options = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("-Xrs"), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:-UsePerfData"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&keepOutput)},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(options.size());
        args.options = options.data();
        JNIEnv* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&theVm, reinterpret_cast<void**>(&env), &args), JNI_OK);
        bindNative(env, "com/vantorel/tarnixpombi/TarnixPombi", "alertCallbackNative", "(III)V",
                   "Java_com_vantorel_tarnixpombi_TarnixPombi_alertCallbackNative");
        bindNative(env, "com/vantorel/tarnix/ads/AdsManager", "nativeAdReceived", "()V",
                   "Java_com_vantorel_tarnix_ads_AdsManager_nativeAdReceived");
    }

    void TearDown() override
    {
        if (theVm)
            theVm->DestroyJavaVM();
        theVm = nullptr;
    }
};

// Registered while statics are initialized, before the tests run. GoogleTest owns the object and
// deletes it.
const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

}  // namespace

namespace java_vm {

JavaVM* vm()
{
    return theVm;
}

JNIEnv* env()
{
    void* env = nullptr;
    // GetEnv fails on a thread that is not attached to the VM, so such a caller gets null.
    return theVm && theVm->GetEnv(&env, JNI_VERSION_1_8) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

std::string takeOutput()
{
    std::lock_guard<std::mutex> lock(outputMutex);
    return std::exchange(output, {});
}

jclass loadBareHostClass()
{
    JNIEnv* e = env();
    // A plain FindClass of the host class would give the full one, as both share a name; the
    // separate loader reads the bare one from its own class path.
    jclass loader = e->FindClass("jnitest/IsolatedLoader");
    jmethodID load = e->GetStaticMethodID(loader, "load", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/Class;");
    jstring classPath = e->NewStringUTF(TARNIX_JNI_BARE_CLASSES);
    jstring className = e->NewStringUTF("com.vantorel.tarnixpombi.TarnixPombi");
    auto bare = static_cast<jclass>(e->CallStaticObjectMethod(loader, load, classPath, className));
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();
        bare = nullptr;
    }
    e->DeleteLocalRef(className);
    e->DeleteLocalRef(classPath);
    e->DeleteLocalRef(loader);
    return bare;
}

}  // namespace java_vm
