/*
 * Turns a recorded frame into tab-separated text and back. Writing puts out the frame size, then
 * one line per quad in vector order; reading splits each line and assigns fields by position, so
 * the two functions must change together. Number arrays travel as space-separated values inside a
 * single field.
 */
#include "bench/FrameFile.h"

#include <algorithm>
#include <sstream>

namespace {

// Keeps empty fields, so positions hold when a quad has no picture: "quad\t\tfont" gives "quad",
// "", "font".
std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

template <typename T, std::size_t N> bool readNumbers(const std::string& field, std::array<T, N>& numbers)
{
    std::istringstream in(field);
    for (T& n : numbers) {
        if (!(in >> n)) {
            return false;
        }
    }
    return true;
}

template <typename T, std::size_t N> std::string joined(const std::array<T, N>& numbers)
{
    // Default stream precision keeps six significant digits: a corner at 1234.567 is written as
    // 1234.57.
    std::ostringstream out;
    for (std::size_t i = 0; i < N; ++i) {
        out << (i == 0 ? "" : " ") << numbers[i];
    }
    return out.str();
}

} // namespace

std::vector<std::string> RecordedFrame::pictures() const
{
    std::vector<std::string> files;
    for (const RecordedQuad& quad : quads) {
        // Text quads have an empty picture and are skipped; the rest keep first-use order.
        if (!quad.picture.empty() && std::find(files.begin(), files.end(), quad.picture) == files.end()) {
            files.push_back(quad.picture);
        }
    }
    return files;
}

void writeFrame(const RecordedFrame& frame, std::ostream& out)
{
    out << "frame\t" << frame.width << '\t' << frame.height << '\n';
    for (const RecordedQuad& q : frame.quads) {
        out << "quad\t" << q.picture << '\t' << q.font << '\t' << q.pixelSize << '\t' << q.text << '\t' << joined(q.source) << '\t'
            << (q.turned ? 1 : 0) << '\t' << joined(q.corners) << '\t' << joined(q.color) << '\t' << q.blend << '\t'
            << (q.clipped ? joined(q.clip) : "-") << '\n';
    }
}

bool readFrame(std::istream& in, RecordedFrame& frame, std::string& error)
{
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::vector<std::string> f = splitTabs(line);
        if (f.size() == 3 && f[0] == "frame") {
            frame.width = std::stoi(f[1]);
            frame.height = std::stoi(f[2]);
            continue;
        }
        RecordedQuad q;
        // The size test must come first: short-circuiting keeps the later indexes within the
        // eleven fields.
        if (f.size() != 11 || f[0] != "quad" || !readNumbers(f[5], q.source) || !readNumbers(f[7], q.corners) ||
            !readNumbers(f[8], q.color) || (f[10] != "-" && !readNumbers(f[10], q.clip))) {
            error = "line " + std::to_string(number) + ": not a frame line";
            return false;
        }
        q.picture = f[1];
        q.font = f[2];
        q.pixelSize = std::stoi(f[3]);
        q.text = f[4];
        q.turned = f[6] == "1";
        q.blend = std::stoi(f[9]);
        q.clipped = f[10] != "-";
        // Quads are appended to what the frame already holds, and stay there if a later line
        // fails.
        frame.quads.push_back(std::move(q));
    }
    // Sizes default to 0, so input without a frame line also ends here.
    if (frame.width <= 0 || frame.height <= 0) {
        error = "no frame size";
        return false;
    }
    return true;
}
