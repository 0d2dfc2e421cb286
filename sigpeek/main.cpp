// sigpeek: decodes a text file of Q.931 messages, one message a line.
#include <cstdio>

#include "core/program_start.hpp"
#include "core/writer.hpp"
#include "sigpeek/sigpeek.hpp"

int main(int argc, char** argv) {
    rova::start_program();
    rova::writer out(stdout, [](int error_number) { rova::end_on_output_failure("sigpeek", error_number); });
    const int status = rova::run_sigpeek(argc, argv, out);
    out.close();
    return status;
}
