#pragma once
#include <ostream>
#include <streambuf>
#include <string>

namespace tb {

// The event trace as the page sees it: each finished line is handed to the page's
// tombikTraceLine(text), so the page (and a test driving it) reads the same events the
// headless runner writes with --trace.
class PageTrace : public std::streambuf {
public:
    std::ostream& stream() { return out_; }

protected:
    int_type overflow(int_type c) override;

private:
    std::string line_;
    std::ostream out_{this};
};

}  // namespace tb
