/*
 * Starts the example app by handing the platform a delegate and a factory for the first view
 * controller.
 */
#include "AppDelegate.h"
#include "Storyboard.h"

int main(int argc, char** argv) {
    fendral::example::AppDelegate delegate;
    return fendral::UIApplicationMain(
        argc, argv, delegate,
        {.name = "FendralExample", .makeInitialViewController = fendral::example::instantiateInitialViewController});
}
