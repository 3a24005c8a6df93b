#pragma once


namespace engine {

class Director;

/// The application object the platform drives. The one instance registers itself when it is
/// constructed; a backend calls the hooks in this order: context attributes (before the
/// surface is made), launch, then background and foreground as the app leaves and returns.
/// The first two hand over the director the application runs in.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The registered instance, or null before one is made.
    static Application* instance();

    /// The engine is ready to show the first scene; returns false when the game cannot start.
    virtual bool launch(Director& director) = 0;
    /// The app has gone to the background.
    virtual void enteredBackground() = 0;
    /// The app is about to return to the foreground.
    virtual void willEnterForeground() = 0;
    /// Asks for the GL context's attributes before the surface is made.
    virtual void initContextAttributes(Director& director) { (void)director; }
};

} // namespace engine
