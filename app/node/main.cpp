// edgefall-node.js: the runner built for WebAssembly and run by node, reading and writing the machine's
// own files. It has no window and draws nothing: every run is headless (see --help).

#include "app/RunnerMain.h"

int main(int argc, char** argv) {
    return edgefall::runnerMain(argc, argv, edgefall::Frontend{});
}
