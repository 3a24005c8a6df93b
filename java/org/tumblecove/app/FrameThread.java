package org.tumblecove.app;

import java.util.concurrent.BlockingQueue;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;

/**
 * The thread the game runs on, as a render thread is on Android: every call into the native
 * library is made here, in the order it was queued. Input and lifecycle calls are queued by
 * whoever receives them (the activity); frames come either at the display's pace (about 60 a
 * second, the free-running mode) or one at a time when asked for (a scripted run, so that
 * every touch lands between the same two frames each time).
 */
final class FrameThread extends Thread {
    private static final long FRAME_NANOS = 1_000_000_000L / 60;

    private final BlockingQueue<Runnable> queue = new LinkedBlockingQueue<>();
    private final boolean freeRunning;
    private final Runnable onGameEnded;
    private volatile boolean ended;
    private volatile boolean stopping;

    /** @param freeRunning frames at the display's pace; otherwise only those asked for */
    FrameThread(boolean freeRunning, Runnable onGameEnded) {
        super("frames");
        this.freeRunning = freeRunning;
        this.onGameEnded = onGameEnded;
    }

    /** Queues a call for the frame thread. */
    void queue(Runnable call) {
        queue.add(call);
    }

    /** Queues a call and waits until the frame thread has made it. */
    void queueAndWait(Runnable call) throws InterruptedException {
        CountDownLatch done = new CountDownLatch(1);
        queue.add(() -> {
            try {
                call.run();
            } finally {
                done.countDown();
            }
        });
        done.await();
    }

    /** Runs one frame (in the scripted mode); nothing once the game has ended. */
    void queueFrame() {
        queue.add(this::frame);
    }

    /** True once the game has ended its last frame. */
    boolean gameEnded() {
        return ended;
    }

    /** Lets the thread finish what is queued, then end. */
    void finishAndJoin() throws InterruptedException {
        queue.add(() -> stopping = true);
        join();
    }

    @Override
    public void run() {
        try {
            long next = System.nanoTime();
            while (!stopping) {
                if (!freeRunning) {
                    queue.take().run();
                    continue;
                }
                // Until the next frame is due, calls are made as they come.
                for (long wait; !stopping && (wait = next - System.nanoTime()) > 0;) {
                    Runnable call = queue.poll(wait, TimeUnit.NANOSECONDS);
                    if (call != null) {
                        call.run();
                    }
                }
                if (!stopping) {
                    frame();
                }
                next = Math.max(next + FRAME_NANOS, System.nanoTime() - FRAME_NANOS);
            }
        } catch (InterruptedException stopped) {
            Thread.currentThread().interrupt();
        }
    }

    private void frame() {
        if (ended) {
            return;
        }
        if (!HostActivity.nativeFrame()) {
            ended = true;
            onGameEnded.run();
        }
    }
}
