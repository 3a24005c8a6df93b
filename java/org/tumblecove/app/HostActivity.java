package org.tumblecove.app;

/**
 * The static side of the host activity as the native game calls it through JNI. On Android
 * the app's activity owns these methods and shows the Kidoz adverts; this desktop stand-in
 * only writes down every call it receives, so that native code (the tests, the desktop
 * program) can read back exactly what arrived.
 */
public final class HostActivity {
    private static final StringBuilder calls = new StringBuilder();

    private HostActivity() {}

    /** Returns the calls received since the last take, one per line, and forgets them. */
    public static synchronized String takeCalls() {
        String taken = calls.toString();
        calls.setLength(0);
        return taken;
    }

    public static void showKidozFeed() { received("showKidozFeed()"); }
    public static void hideKidozFeed() { received("hideKidozFeed()"); }
    public static void expandKidozFeed() { received("expandKidozFeed()"); }
    public static void bottomKidozFeed() { received("bottomKidozFeed()"); }
    public static void showKidozInterstitial() { received("showKidozInterstitial()"); }

    // One receiver for each signature of the native side's generic calls. A long shows an
    // L suffix and a float an f suffix, so that an int that should have been a long shows.

    public static int textLength(String text) {
        received("textLength(" + quoted(text) + ")");
        return text == null ? -1 : text.length();
    }

    public static int textLength(String text, boolean twice) {
        received("textLength(" + quoted(text) + ", " + twice + ")");
        int length = text == null ? -1 : text.length();
        return twice ? 2 * length : length;
    }

    public static void record() { received("record()"); }
    public static void record(String a) { received("record(" + quoted(a) + ")"); }
    public static void record(String a, String b) { received("record(" + quoted(a) + ", " + quoted(b) + ")"); }
    public static void record(String a, boolean b) { received("record(" + quoted(a) + ", " + b + ")"); }
    public static void record(String a, int b) { received("record(" + quoted(a) + ", " + b + ")"); }
    public static void record(String a, long b) { received("record(" + quoted(a) + ", " + b + "L)"); }
    public static void record(int a) { received("record(" + a + ")"); }
    public static void record(float a) { received("record(" + a + "f)"); }

    public static void record(String a, String b, String c, long d) {
        received("record(" + quoted(a) + ", " + quoted(b) + ", " + quoted(c) + ", " + d + "L)");
    }

    public static void record(String a, String b, String c, String d, String e) {
        received("record(" + quoted(a) + ", " + quoted(b) + ", " + quoted(c) + ", " + quoted(d) + ", "
                + quoted(e) + ")");
    }

    public static float volume() {
        received("volume()");
        return 0.75f;
    }

    public static boolean isReady() {
        received("isReady()");
        return true;
    }

    public static boolean isEven(int n) {
        received("isEven(" + n + ")");
        return n % 2 == 0;
    }

    /** Throws, as a host method must not: the native side has to survive it. */
    public static int explode(String message) {
        received("explode(" + quoted(message) + ")");
        throw new IllegalStateException(message);
    }

    private static synchronized void received(String call) {
        calls.append(call).append('\n');
    }

    private static String quoted(String text) {
        return text == null ? "null" : "\"" + text + "\"";
    }
}
