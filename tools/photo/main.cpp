// Paints the explosion photograph shown at the end of the second window:
// a fireball on its stem rising out of a cloud deck, seen from high above.
#include "tools/photo/scene.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_explosion OUTPUT.jpg\n");
        return EXIT_FAILURE;
    }
    using namespace photo;
    const Camera camera;
    Frame frame(static_cast<int>(camera.width), static_cast<int>(camera.height));
    paintSky(camera, frame);
    paintClouds(camera, frame);
    paintStem(camera, frame);
    paintFireball(camera, frame);
    addGlow(camera, frame);
    if (!writeJpeg(develop(frame, kSupersampling), argv[1])) {
        std::fprintf(stderr, "make_explosion: cannot write %s\n", argv[1]);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
