#pragma once

#include <jni.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "android/AndroidLogger.h"
#include "android/SessionBackend.h"
#include "engine/jni/JniService.h"

class GameApp;

/// The game as its host drives it: one per process, from the library's load to the process's
/// end. The host configures it (asset source, store file, settings), then hands it surfaces,
/// frames, touches, keys and the lifecycle, all on the host's frame thread but the start.
///
/// The order of start-up: at load the start hook writes its line and makes the GameApp; the
/// first surface makes the engine (whose trace then records the start hook's line), asks the
/// GL context attributes hook, puts up the surface and runs the launch handler. The launch
/// handler runs once per process: a surface made again later (the activity recreated) only
/// resizes the view, and the scene that was showing carries on.
class HostSession {
public:
    /// The start hook, run once when the host loads the library: the platform log, the
    /// JNI service over the host's VM (the host class kept for later lookups), the GameApp.
    static HostSession& start(JavaVM* vm, JNIEnv* env, jclass hostClass, const char* hostClassPath);
    /// The session the library's load made (null before).
    static HostSession* instance();

    /// The asset source ("FOLDER", "ARCHIVE" or "ARCHIVE!FOLDER"), the store file (empty: in
    /// memory) and the settings: space-separated words `seed=N`, `trace=FILE`,
    /// `backend=headless|window`, `clock=fixed|real`. False, with one log line, when the
    /// assets cannot be opened, a setting is not understood, or the engine runs already.
    bool configure(const std::string& assets, const std::string& storeFile, const std::string& settings);
    /// A surface of that many pixels is ready (the first one starts the game); false, with
    /// one log line, when the game cannot start.
    bool surfaceCreated(int width, int height);
    void surfaceChanged(int width, int height);
    /// The surface is gone (paused for good, or the activity destroyed); the game lives on.
    void surfaceDestroyed();
    /// One frame; false once the game has ended (the host then finishes).
    bool frame();
    /// One pointer of a MotionEvent: its action, its id and its place in surface pixels.
    void touch(int action, int pointerId, float x, float y);
    /// A KeyEvent: its action and key code.
    void key(int action, int keyCode);
    /// The app leaves and regains the foreground.
    void pause();
    void resume();

private:
    explicit HostSession(JavaVM* vm);
    bool startEngine(engine::Size frame);
    bool applySetting(const std::string& word);
    void flushTrace();

    engine::JniService jni_;
    AndroidLogger logger_;
    GameApp* app_ = nullptr;
    SessionConfig config_;
    std::string traceFile_;
    std::ofstream trace_;
    bool configured_ = false;
    bool hasSurface_ = false;
    std::unique_ptr<SessionBackend> backend_;
};
