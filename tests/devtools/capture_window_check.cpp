// Frame capture in a real window: with "clips" named, the frames land in
// clips/videokaappaus as "shot NNNN.png", and nowhere else.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "devtools/DevTools.h"
#include "engine/app/app.h"

namespace fs = std::filesystem;

int main() {
    char tmpl[] = "/tmp/getaway-capture-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so the template has to be a writable array.
    if (!mkdtemp(tmpl)) return 1;
    fs::path work = tmpl;
    // The capture folder is relative, so moving here before Run keeps the pictures, and any stray
    // files, inside the folder searched below.
    fs::current_path(work);
    if (!devtools::StartCapture("clips")) return 1;
    eng::app::Options o;
    o.scene = "demo";
    o.frames = 12;
    o.devPanels = false;
    int rc = eng::app::Run(o);
    int shots = 0, strays = 0;
    for (const auto& e : fs::recursive_directory_iterator(work)) {
        if (!e.is_regular_file()) continue;
        bool inPlace = e.path().parent_path() == work / "clips" / "videokaappaus" &&
                       e.path().filename().string().rfind("shot ", 0) == 0 && e.path().extension() == ".png";
        (inPlace ? shots : strays)++;
        if (!inPlace) std::fprintf(stderr, "capture_window_check: stray file %s\n", e.path().c_str());
    }
    // Step out of the folder first, so that the process does not delete its own working directory.
    fs::current_path("/");
    fs::remove_all(work);
    if (rc != 0) return rc;
    // Of the 12 frames, 10 pictures are enough, but a single stray file fails the check.
    if (shots < 10 || strays > 0) {
        std::fprintf(stderr, "capture_window_check: %d shots, %d stray files\n", shots, strays);
        return 1;
    }
    std::printf("capture_window_check: %d shots in clips/videokaappaus\n", shots);
    return 0;
}
