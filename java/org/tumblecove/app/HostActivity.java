package org.tumblecove.app;

import java.util.concurrent.CountDownLatch;

/**
 * The host activity, standing in for the Android app's. Its two sides:
 *
 * <p>As an activity it hosts the native library: {@link #onCreate} loads libtumblecove (whose
 * JNI_OnLoad registers the native methods below and runs the game's start hook), starts the
 * frame thread and hands the game its assets, store and first surface; touches, keys, pause,
 * resume and the surface's end are queued to the frame thread as they come; when the game
 * ends (the back key on the title) the activity finishes.
 *
 * <p>As the class the game calls back, it carries the static "()V" methods of the adverts
 * (on Android they show the Kidoz feed and interstitials; here each only writes down that it
 * was called) and receivers for the native side's generic calls. Native code reads what
 * arrived with {@link #takeCalls}. The desktop program (--host-classpath) uses this side only
 * and never loads the library.
 */
public final class HostActivity {
    private static final StringBuilder calls = new StringBuilder();
    private static final StringBuilder callThreads = new StringBuilder();

    // ---- the native library's side, registered by its JNI_OnLoad ----

    /** Assets ("FOLDER", "ARCHIVE" or "ARCHIVE!FOLDER"), store file, settings words. */
    static native boolean nativeConfigure(String assets, String storeFile, String settings);
    static native boolean nativeSurfaceCreated(int width, int height);
    static native void nativeSurfaceChanged(int width, int height);
    static native void nativeSurfaceDestroyed();
    /** One frame; false once the game has ended. */
    static native boolean nativeFrame();
    /** One pointer of a MotionEvent: its action, its id, its place in surface pixels. */
    static native void nativeTouch(int action, int pointerId, float x, float y);
    /** A KeyEvent's action and key code. */
    static native void nativeKey(int action, int keyCode);
    static native void nativePause();
    static native void nativeResume();

    // MotionEvent and KeyEvent values (android.view), as the system delivers them.
    static final int ACTION_DOWN = 0;
    static final int ACTION_UP = 1;
    static final int ACTION_MOVE = 2;
    static final int ACTION_CANCEL = 3;
    static final int ACTION_POINTER_DOWN = 5;
    static final int ACTION_POINTER_UP = 6;
    static final int ACTION_POINTER_INDEX_SHIFT = 8;
    static final int KEY_ACTION_DOWN = 0;
    static final int KEY_ACTION_UP = 1;
    static final int KEYCODE_BACK = 4;

    // ---- the activity ----

    private final FrameThread frames;
    private final CountDownLatch finished = new CountDownLatch(1);
    private volatile boolean started;

    /** @param freeRunning frames at the display's pace, or only when asked for (a script) */
    HostActivity(boolean freeRunning) {
        frames = new FrameThread(freeRunning, this::finish);
    }

    /**
     * Loads the library and starts the game on the frame thread with its first surface;
     * false (with the reason on standard error) when it cannot start.
     */
    boolean onCreate(String assets, String storeFile, String settings, int width, int height) throws InterruptedException {
        System.loadLibrary("tumblecove");
        frames.start();
        String configured = withSystemLanguages(settings);
        frames.queueAndWait(() -> started = nativeConfigure(assets, storeFile, configured) && nativeSurfaceCreated(width, height));
        if (!started) {
            System.err.println("host: the game did not start (see the log)");
        }
        return started;
    }

    /**
     * The settings with the system's languages added ("languages=es-ES,en-US", most wanted
     * first), unless they name them already. A phone's host gives its locale list here; this
     * one has the JVM's default locale.
     */
    static String withSystemLanguages(String settings) {
        if (settings.matches("(^|.*\\s)languages=.*")) {
            return settings;
        }
        String tag = java.util.Locale.getDefault().toLanguageTag();
        if (tag.isEmpty() || tag.equals("und")) {
            return settings;
        }
        return settings.isEmpty() ? "languages=" + tag : settings + " languages=" + tag;
    }

    void onSurfaceCreated(int width, int height) { frames.queue(() -> nativeSurfaceCreated(width, height)); }
    void onSurfaceChanged(int width, int height) { frames.queue(() -> nativeSurfaceChanged(width, height)); }
    void onSurfaceDestroyed() { frames.queue(HostActivity::nativeSurfaceDestroyed); }
    void onPause() { frames.queue(HostActivity::nativePause); }
    void onResume() { frames.queue(HostActivity::nativeResume); }

    /** One pointer's part of a MotionEvent (the index bits of a pointer action included). */
    void onTouchEvent(int action, int pointerId, float x, float y) {
        frames.queue(() -> nativeTouch(action, pointerId, x, y));
    }

    void onKeyDown(int keyCode) { frames.queue(() -> nativeKey(KEY_ACTION_DOWN, keyCode)); }
    void onKeyUp(int keyCode) { frames.queue(() -> nativeKey(KEY_ACTION_UP, keyCode)); }

    /** Asks the frame thread for one frame (scripted runs). */
    void requestFrame() { frames.queueFrame(); }

    /** Waits until everything queued so far has been done on the frame thread. */
    void sync() throws InterruptedException { frames.queueAndWait(() -> {}); }

    /** True once the game has ended and the activity has finished. */
    boolean isFinishing() { return finished.getCount() == 0; }

    /** Waits for the activity to finish. */
    void awaitFinish() throws InterruptedException { finished.await(); }

    /** The surface goes, the frame thread ends; what the game wrote is flushed. */
    void onDestroy() throws InterruptedException {
        if (started) {
            frames.queue(HostActivity::nativeSurfaceDestroyed);
        }
        frames.finishAndJoin();
    }

    /** The game has ended: the activity finishes (called on the frame thread). */
    private void finish() {
        finished.countDown();
    }

    // ---- the static methods the game calls ----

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
        callThreads.append(call).append(" on the ").append(Thread.currentThread().getName()).append(" thread\n");
    }

    /** The calls received since the last take, each with the thread it came on, and forgets them. */
    static synchronized String takeCallThreads() {
        String taken = callThreads.toString();
        callThreads.setLength(0);
        return taken;
    }

    private static String quoted(String text) {
        return text == null ? "null" : "\"" + text + "\"";
    }
}
