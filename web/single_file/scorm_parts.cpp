// Prints what makes the default SCORM package of the exam, which the site's build zips beside
// the page (make_scorm_package.mjs): its files' names, the title, the pass mark and the
// settings its page carries, as the learning module gives them to the page's "Pro učitele"
// panel.
#include "learn/scorm.h"
#include "signal/json_writer.h"

#include <cstdio>

int main() {
    std::string out;
    {
        lumitrak::JsonObject view(out);
        lumitrak::learn::writeScormPackage(view, lumitrak::learn::ScormPackage{});
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::ferror(stdout) ? 1 : 0;
}
