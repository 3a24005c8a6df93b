// The window library's one entry point, looked up by name when the program opens it.
#include "desktop/WindowEntry.h"

#include "desktop/WindowMain.h"

extern "C" int tumblecoveRunWindow(const Options* options)
{
    return runOnWindowBackend(*options);
}
