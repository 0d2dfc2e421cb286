// audscope: the dump viewer, general build.
#include <cstdio>

#include "core/program_start.hpp"
#include "core/writer.hpp"
#include "profiles/profiles.hpp"
#include "viewer/viewer.hpp"

int main(int argc, char** argv) {
    rova::start_program();
    const rova::build_profile& profile = rova::general_profile();
    rova::writer out(
        stdout, [](int error_number) { rova::end_on_output_failure(rova::general_profile().program, error_number); });
    const int status = rova::run_viewer(profile, argc, argv, out);
    out.close();
    return status;
}
