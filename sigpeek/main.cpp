#include <cstdio>

#include "core/writer.hpp"
#include "sigpeek/sigpeek.hpp"

int main(int argc, char** argv) {
    rova::writer out(stdout);
    int status = rova::run_sigpeek(argc, argv, out);
    out.flush();
    return status;
}
