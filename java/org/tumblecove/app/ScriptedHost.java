package org.tumblecove.app;

import java.io.BufferedReader;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.HashSet;
import java.util.Set;

/**
 * Plays a script of the headless driver's commands through the host activity, as Android
 * would deliver them: design points become surface pixels, touches become MotionEvents
 * (the first finger down, further fingers as pointer-down), key 6 becomes the back key,
 * background and foreground become pause and resume (with --recreate-surface the surface
 * also goes and comes back, as when an activity is recreated). Each frame is asked for,
 * so the run lines up frame for frame with the driver's and gives the same trace.
 *
 * <pre>
 * java -Djava.library.path=DIR -cp tumblecove-host.jar org.tumblecove.app.ScriptedHost \
 *     --assets DIR|ZIP --script FILE [--store FILE] [--frame WxH] [--design WxH]
 *     [--settings "seed=N trace=FILE backend=headless|window clock=fixed"] [--recreate-surface]
 * </pre>
 *
 * --design is the design size the game picks for the frame (exact fit: 1080x640 for the
 * default 1280x720), which maps the script's points to pixels. Exits 0 at the script's end or
 * when the game ends (then printing "host finished: the game ended"), 2 on a script line it
 * cannot play, 1 when the game does not start. At the end it prints each call the game made
 * to the host, with the thread it came on ("host received showKidozInterstitial() on the
 * frames thread").
 */
public final class ScriptedHost {
    private static final double FRAME_SECONDS = 1.0 / 60.0;
    private static final int ENGINE_BACK_KEY = 6;

    private final HostActivity activity = new HostActivity(false);
    private final Set<Integer> fingersDown = new HashSet<>();
    private int frameWidth = 1280;
    private int frameHeight = 720;
    private float scaleX = 1280f / 1080f;
    private float scaleY = 720f / 640f;
    private boolean recreateSurface;

    public static void main(String[] args) throws Exception {
        System.exit(new ScriptedHost().run(args));
    }

    private int run(String[] args) throws IOException, InterruptedException {
        String assets = null;
        String script = null;
        String store = "";
        String settings = "";
        int designWidth = 1080;
        int designHeight = 640;
        for (int i = 0; i < args.length; i++) {
            String value = i + 1 < args.length ? args[i + 1] : "";
            switch (args[i]) {
                case "--assets": assets = value; i++; break;
                case "--script": script = value; i++; break;
                case "--store": store = value; i++; break;
                case "--settings": settings = value; i++; break;
                case "--frame": frameWidth = width(value); frameHeight = height(value); i++; break;
                case "--design": designWidth = width(value); designHeight = height(value); i++; break;
                case "--recreate-surface": recreateSurface = true; break;
                default:
                    System.err.println("host: unknown argument " + args[i]);
                    return 2;
            }
        }
        if (assets == null || script == null) {
            System.err.println("host: --assets and --script are needed");
            return 2;
        }
        scaleX = (float) frameWidth / (float) designWidth;
        scaleY = (float) frameHeight / (float) designHeight;
        if (!activity.onCreate(assets, store, settings, frameWidth, frameHeight)) {
            activity.onDestroy();
            return 1;
        }
        int status = play(Files.newBufferedReader(Paths.get(script), StandardCharsets.UTF_8));
        activity.onDestroy();
        for (String call : HostActivity.takeCallThreads().split("\n")) {
            if (!call.isEmpty()) {
                System.out.println("host received " + call);
            }
        }
        return status;
    }

    private int play(BufferedReader lines) throws IOException, InterruptedException {
        int number = 0;
        for (String line; (line = lines.readLine()) != null;) {
            number++;
            int hash = line.indexOf('#');
            String[] words = (hash >= 0 ? line.substring(0, hash) : line).trim().split("\\s+");
            if (words[0].isEmpty()) {
                continue;
            }
            if (words[0].equals("quit")) {
                break;
            }
            if (!command(words)) {
                System.err.println("script:" + number + ": the host cannot play '" + line.trim() + "'");
                return 2;
            }
            activity.sync();
            if (activity.isFinishing()) {
                System.out.println("host finished: the game ended");
                break;
            }
        }
        return 0;
    }

    private boolean command(String[] w) throws InterruptedException {
        switch (w[0]) {
            case "advance": frames(Math.round(Double.parseDouble(w[1]) / FRAME_SECONDS)); return true;
            case "down": touch(true, false, id(w[1]), point(w, 2)); return true;
            case "move": move(id(w[1]), point(w, 2)); return true;
            case "up": touch(false, false, id(w[1]), point(w, 2)); return true;
            case "cancel": touch(false, true, id(w[1]), point(w, 2)); return true;
            case "tap": tap(point(w, 1)); return true;
            case "drag": drag(point(w, 1), point(w, 3), w.length > 5 ? Integer.parseInt(w[5]) : 10); return true;
            case "key": key(Integer.parseInt(w[1])); return true;
            case "background": background(); return true;
            case "foreground": foreground(); return true;
            default: return false;
        }
    }

    // ---- what the system would deliver ----

    private void frames(long count) throws InterruptedException {
        for (long i = 0; i < count && !activity.isFinishing(); i++) {
            activity.requestFrame();
            activity.sync();
        }
    }

    private void touch(boolean down, boolean cancelled, int id, float[] p) throws InterruptedException {
        float[] pixel = pixel(p);
        int action;
        if (cancelled) {
            action = HostActivity.ACTION_CANCEL;
            fingersDown.remove(id);
        } else if (down) {
            action = fingersDown.isEmpty() ? HostActivity.ACTION_DOWN : pointerAction(HostActivity.ACTION_POINTER_DOWN);
            fingersDown.add(id);
        } else {
            fingersDown.remove(id);
            action = fingersDown.isEmpty() ? HostActivity.ACTION_UP : pointerAction(HostActivity.ACTION_POINTER_UP);
        }
        activity.onTouchEvent(action, id, pixel[0], pixel[1]);
        frames(1);
    }

    // The pointer index bits a real event carries; the library names pointers by id only.
    private int pointerAction(int action) {
        return action | (fingersDown.size() << HostActivity.ACTION_POINTER_INDEX_SHIFT);
    }

    private void move(int id, float[] p) throws InterruptedException {
        float[] pixel = pixel(p);
        activity.onTouchEvent(HostActivity.ACTION_MOVE, id, pixel[0], pixel[1]);
        frames(1);
    }

    private void tap(float[] p) throws InterruptedException {
        touch(true, false, 0, p);
        touch(false, false, 0, p);
    }

    private void drag(float[] from, float[] to, int steps) throws InterruptedException {
        touch(true, false, 0, from);
        for (int i = 1; i <= steps; i++) {
            float t = (float) i / (float) steps;
            move(0, new float[] {from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t});
        }
        touch(false, false, 0, to);
    }

    private void key(int engineCode) throws InterruptedException {
        int keyCode = engineCode == ENGINE_BACK_KEY ? HostActivity.KEYCODE_BACK : engineCode;
        activity.onKeyDown(keyCode);
        frames(1);
        activity.onKeyUp(keyCode);
        frames(1);
    }

    private void background() {
        activity.onPause();
        if (recreateSurface) {
            activity.onSurfaceDestroyed();
        }
    }

    private void foreground() {
        if (recreateSurface) {
            activity.onSurfaceCreated(frameWidth, frameHeight);
            activity.onSurfaceChanged(frameWidth, frameHeight);
        }
        activity.onResume();
    }

    // ---- design points to surface pixels (y down), the view's own arithmetic ----

    private float[] pixel(float[] point) {
        return new float[] {point[0] * scaleX, (float) frameHeight - point[1] * scaleY};
    }

    private static float[] point(String[] w, int first) {
        return new float[] {(float) Double.parseDouble(w[first]), (float) Double.parseDouble(w[first + 1])};
    }

    private static int id(String word) {
        return Integer.parseInt(word);
    }

    private static int width(String size) {
        return Integer.parseInt(size.substring(0, size.indexOf('x')));
    }

    private static int height(String size) {
        return Integer.parseInt(size.substring(size.indexOf('x') + 1));
    }
}
