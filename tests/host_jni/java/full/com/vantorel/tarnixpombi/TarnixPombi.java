package com.vantorel.tarnixpombi;

/** The host class as the bridge tests need it: every method keeps its arguments and answers with known values. */
public final class TarnixPombi {
    public static final String DATABASE_PATH = "/data/data/com.vantorel.tarnixpombi/databases/";
    /** Ids with a special answer from getLocalizeString. */
    public static final int NULL_TEXT_ID = 0;
    public static final int THROWING_ID = 999;

    public static int databasePathCalls;
    public static int lastStringId;
    public static String lastDefaultText;
    public static String languages;
    public static int alertCalls;
    public static int alertHandle;
    public static int alertTag;
    public static String alertTitle;
    public static String alertMessage;
    public static String alertFirstButton;
    public static String alertOtherButtons;
    public static int interstitials;

    private TarnixPombi() {}

    public static void reset() {
        databasePathCalls = 0;
        lastStringId = -1;
        lastDefaultText = null;
        languages = "";
        alertCalls = 0;
        alertHandle = -1;
        alertTag = -1;
        alertTitle = alertMessage = alertFirstButton = alertOtherButtons = null;
        interstitials = 0;
    }

    public static String getDatabasePath() {
        databasePathCalls++;
        return DATABASE_PATH;
    }

    public static String getLocalizeString(int id, String defaultText) {
        lastStringId = id;
        lastDefaultText = defaultText;
        if (id == NULL_TEXT_ID) {
            return null;
        }
        if (id == THROWING_ID) {
            throw new IllegalStateException("no text " + id);
        }
        return "#" + id + " " + defaultText;
    }

    public static void setCurrentLanguage(String language) {
        languages += language + ";";
    }

    public static void alertView(int handle, int tag, String title, String message, String firstButton,
                                 String otherButtons) {
        alertCalls++;
        alertHandle = handle;
        alertTag = tag;
        alertTitle = title;
        alertMessage = message;
        alertFirstButton = firstButton;
        alertOtherButtons = otherButtons;
    }

    public static void showInterstitial() {
        interstitials++;
    }

    static native void alertCallbackNative(int handle, int tag, int index);

    /** A press on button {@code index} of the alert shown last, reported as the dialog reports it. */
    public static void pressAlertButton(int index) {
        alertCallbackNative(alertHandle, alertTag, index);
    }

    /** A press reported for any handle and tag. */
    public static void reportPress(int handle, int tag, int index) {
        alertCallbackNative(handle, tag, index);
    }
}
