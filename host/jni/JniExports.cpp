/*
 * Receives calls from Java: an alert click goes straight to AlertViewDelegate with its handle, tag
 * and index, while the advertisement notice has no effect.
 */
#include "host/jni/JniExports.h"

#include "host/AlertViewDelegate.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_vantorel_tarnixpombi_TarnixPombi_alertCallbackNative(JNIEnv* env, jclass hostClass,
                                                                                    jint handle, jint tag, jint index)
{
    AlertViewDelegate::deliverClick(handle, tag, index);
}

JNIEXPORT void JNICALL Java_com_vantorel_tarnix_ads_AdsManager_nativeAdReceived(JNIEnv* env, jobject manager) {}
}
