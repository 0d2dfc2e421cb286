// audscope: the dump viewer, general build.
#include <cstdio>

#include "core/writer.hpp"
#include "profiles/profiles.hpp"
#include "viewer/viewer.hpp"

int main(int argc, char** argv) {
    // The callback captures nothing: it receives the error number of a failed output and passes it
    // on with the program's name.
    rova::writer out(stdout, [](int error_number) { rova::end_on_output_failure("audscope", error_number); });
    const int status = rova::run_viewer(rova::general_profile(), "audscope", argc, argv, out);
    out.close();
    return status;
}
