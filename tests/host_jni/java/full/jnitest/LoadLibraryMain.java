package jnitest;

import com.vantorel.tarnixpombi.TarnixPombi;

/**
 * A Java host as a real one starts the game: it loads the bridge by its library name, lets native
 * code call the host class from a thread the VM attached, and reports an alert's press through the
 * native that the VM finds by its name. Prints "bridge loaded and answered" and exits 0, or names
 * what failed and exits 1.
 */
public final class LoadLibraryMain {
    private LoadLibraryMain() {}

    static native String callHostFromAttachedThread();

    static native String pressesReceived();

    private static void expect(boolean holds, String what) {
        if (!holds) {
            System.out.println("FAILED: " + what);
            System.exit(1);
        }
    }

    public static void main(String[] args) {
        System.loadLibrary("tarnix");
        System.loadLibrary("tarnix_jni_probe");
        TarnixPombi.reset();

        String path = callHostFromAttachedThread();
        expect(TarnixPombi.DATABASE_PATH.equals(path), "the database path came back as " + path);
        expect(TarnixPombi.databasePathCalls == 1, "getDatabasePath was called " + TarnixPombi.databasePathCalls + " times");
        expect(TarnixPombi.alertCalls == 1 && TarnixPombi.alertTag == 7 && "Reset all?".equals(TarnixPombi.alertMessage)
                   && "No".equals(TarnixPombi.alertFirstButton) && "Yes\n".equals(TarnixPombi.alertOtherButtons),
               "the alert arrived as " + TarnixPombi.alertCalls + " call(s), tag " + TarnixPombi.alertTag);

        TarnixPombi.pressAlertButton(1);
        TarnixPombi.reportPress(0, 7, 0);
        expect("tag 7 index 1;".equals(pressesReceived()), "the delegate received " + pressesReceived());
        System.out.println("bridge loaded and answered");
    }
}
