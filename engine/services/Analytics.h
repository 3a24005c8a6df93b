#pragma once

#include <map>
#include <string>

namespace engine {

/// The analytics plug-in: Google Analytics and Flurry. Fire and forget: nothing is returned.
class Analytics {
public:
    virtual ~Analytics() = default;
    /// Starts Flurry with its own configuration.
    virtual void flurryInit() = 0;
    /// A Flurry event without parameters.
    virtual void flurryEvent(const std::string& name) = 0;
    /// A Flurry event with string parameters (kept in key order).
    virtual void flurryEvent(const std::string& name, const std::map<std::string, std::string>& parameters) = 0;
    /// Starts Google Analytics with the plug-in's own configuration.
    virtual void gaInit() = 0;
    /// A Google Analytics screen view.
    virtual void gaScreen(const std::string& name) = 0;
    /// A Google Analytics event.
    virtual void gaEvent(const std::string& category, const std::string& action, const std::string& label, int value) = 0;
};

/// Analytics that go nowhere: a build without the plug-in.
class NullAnalytics final : public Analytics {
public:
    void flurryInit() override {}
    void flurryEvent(const std::string&) override {}
    void flurryEvent(const std::string&, const std::map<std::string, std::string>&) override {}
    void gaInit() override {}
    void gaScreen(const std::string&) override {}
    void gaEvent(const std::string&, const std::string&, const std::string&, int) override {}
};

} // namespace engine
