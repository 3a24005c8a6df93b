#pragma once

#include <ostream>
#include <streambuf>
#include <string>

/// An output stream whose every line is one console.log call on the page: what ?trace prints.
/// Written through standard output instead, each character went through the C library's and
/// emscripten's terminal layers on its way (a scene dump, tens of kilobytes on one line, took
/// tens of milliseconds of a slow phone's main thread).
class ConsoleLines final : public std::ostream {
public:
    ConsoleLines();

private:
    class Lines final : public std::streambuf {
    protected:
        int_type overflow(int_type character) override;
        std::streamsize xsputn(const char* text, std::streamsize count) override;

    private:
        /// The line so far (kept, so that a line costs no allocation once one as long has been).
        std::string line_;
    };

    Lines lines_;
};
