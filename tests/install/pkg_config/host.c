/* Compiles the shader file named on the command line and writes its ShaderLab
 * text to standard output, through the C header of the installed library,
 * built with the flags that pkg-config gives. */
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>

#include "CompileNUVL2Lab.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: pkg_config_host SHADER_FILE\n");
        return 2;
    }
    FILE* file = fopen(argv[1], "rb");
    if (file == NULL) {
        fprintf(stderr, "pkg_config_host: cannot read %s\n", argv[1]);
        return 2;
    }
    static char source[1 << 20];
    const size_t length = fread(source, 1, sizeof source - 1, file);
    fclose(file);
    source[length] = '\0';

    char log[4096];
    int logLength = 0;
    int logWritten = 0;
    bool succeeded = false;
    const char* lab = CompileNUVL2Lab(source, argv[1], NULL, NULL, 0, log, (int)sizeof log, &logLength,
                                      &logWritten, &succeeded);
    if (!succeeded) {
        fprintf(stderr, "%s\n", log);
        return 1;
    }
    fputs(lab, stdout);
    return 0;
}
