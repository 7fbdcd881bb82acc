#pragma once
// The moment start-up is measured to: the home screen's START button on screen, that is active
// and drawing, and no longer under the loading overlay.
namespace Tovric {

class StartShown {
public:
    static bool Now();
    // Has the window loop report the first presented frame for which Now() holds.
    static void Watch();
};

}  // namespace Tovric
