// A check that generated SVG/HTML markup nests properly: every element that
// is opened is closed, in order. Enough to catch a writer that forgets a
// closing tag; the browser tests check the rest.
#ifndef TINTORA_TEST_MARKUP_BALANCE_H
#define TINTORA_TEST_MARKUP_BALANCE_H

#include <set>
#include <string>
#include <vector>

// Empty when balanced, else a description of the first fault.
inline std::string MarkupFault(const std::string &text) {
    static const std::set<std::string> kVoid = {"meta", "br", "img", "input", "link", "hr"};
    std::vector<std::string> open;
    size_t i = 0;
    while ((i = text.find('<', i)) != std::string::npos) {
        size_t end = text.find('>', i);
        if (end == std::string::npos) return "unterminated tag at " + std::to_string(i);
        std::string tag = text.substr(i + 1, end - i - 1);
        i = end + 1;
        if (tag.empty() || tag[0] == '!') continue;
        bool closing = tag[0] == '/';
        bool selfClosing = tag.back() == '/';
        std::string name = tag.substr(closing ? 1 : 0);
        name = name.substr(0, name.find_first_of(" \t\n/"));
        if (closing) {
            if (open.empty() || open.back() != name) {
                return "</" + name + "> closes " +
                       (open.empty() ? "nothing" : "<" + open.back() + ">");
            }
            open.pop_back();
        } else if (!selfClosing && !kVoid.count(name)) {
            open.push_back(name);
        }
    }
    return open.empty() ? "" : "<" + open.back() + "> is never closed";
}

inline size_t CountOf(const std::string &text, const std::string &what) {
    size_t count = 0;
    for (size_t i = text.find(what); i != std::string::npos; i = text.find(what, i + 1)) ++count;
    return count;
}

#endif  // TINTORA_TEST_MARKUP_BALANCE_H
