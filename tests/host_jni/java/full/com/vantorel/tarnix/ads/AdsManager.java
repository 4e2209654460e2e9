package com.vantorel.tarnix.ads;

/** Reports an arrived advertisement to the native side, as the advertisement front does. */
public final class AdsManager {
    native void nativeAdReceived();

    public static void adArrived() {
        new AdsManager().nativeAdReceived();
    }
}
