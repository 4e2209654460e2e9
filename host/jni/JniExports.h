#pragma once

#include <jni.h>

// The native methods the Java host calls. Their names bind them to the host's classes; they run
// on the thread that runs the engine's frame loop.
// Spelt as the Java hosts expect: keep it so (docs/ARCHITECTURE.md).
extern "C" {

// A button of an alert was pressed: reaches the delegate registered under `handle` as
// clickedButtonAtIndex(tag, index). A handle of 0, or one that names no live delegate, reaches
// nobody.
JNIEXPORT void JNICALL Java_com_vantorel_tarnixpombi_TarnixPombi_alertCallbackNative(JNIEnv* env, jclass hostClass,
                                                                                    jint handle, jint tag, jint index);

// An advertisement arrived; the game takes no action on it.
JNIEXPORT void JNICALL Java_com_vantorel_tarnix_ads_AdsManager_nativeAdReceived(JNIEnv* env, jobject manager);
}
