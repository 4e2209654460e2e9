package com.vantorel.tarnixpombi;

/** A host class without the bridge's methods: one is there with another signature, one is not static. */
public final class TarnixPombi {
    public static int calls;

    public static String getDatabasePath(int unused) {
        calls++;
        return "/not/the/bridge/";
    }

    public void showInterstitial() {
        calls++;
    }
}
