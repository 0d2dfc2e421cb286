// audscope: the dump viewer, general build.
#include <cstdio>

#include "core/writer.hpp"
#include "profiles/profiles.hpp"
#include "viewer/viewer.hpp"

int main(int argc, char** argv) {
    rova::writer out(stdout);
    const int status = rova::run_viewer(rova::general_profile(), argc, argv, out);
    out.flush();
    return status;
}
