/* A host written in C: it includes the C header of the entry instead of
 * declaring the prototype, links the shared library and compiles one shader
 * that succeeds and one that fails. Exit status 0 when every check holds. */
#include <stdbool.h>
#include <stdio.h>
#include <string.h>

#include "CompileNUVL2Lab.h"

static int failures = 0;

static void Check(bool condition, const char* what) {
    if (!condition) {
        fprintf(stderr, "check failed: %s\n", what);
        ++failures;
    }
}

int main(void) {
    const char* libSources[] = {"#version 1\nnuvllib \"FromC/Lib\"\n{\n\tfloat One() { return 1.0; }\n}\n"};
    const char* libNames[] = {"fromc"};
    char log[4096];
    int logLength = 0;
    int logWritten = 0;
    bool succeeded = false;

    const char* text = CompileNUVL2Lab("#version 1\nnuvl \"FromC\"\n{\n}\n", "FromC", libSources, libNames, 1,
                                       log, (int)sizeof log, &logLength, &logWritten, &succeeded);
    Check(succeeded, "the shader compiles");
    Check(strncmp(text, "Shader \"FromC\"\n{\n", 17) == 0, "the text starts with the Shader line");
    Check(logWritten == 1 && strcmp(log, "Success!!") == 0 && logLength == 10, "the log says Success!!");

    text = CompileNUVL2Lab("#version 1\nnuvl", "Broken", NULL, NULL, 0, log, (int)sizeof log, &logLength,
                           &logWritten, &succeeded);
    Check(!succeeded, "a broken shader fails");
    Check(text != NULL && text[0] == '\0', "a failure returns the empty text");
    Check(strncmp(log, "[ShaderCompileError] ", 21) == 0, "the log holds the compile error");

    printf("C host: %d failed checks\n", failures);
    return failures == 0 ? 0 : 1;
}
