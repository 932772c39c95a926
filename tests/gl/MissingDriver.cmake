# Stands in for the OpenGL driver tests when the build found no EGL: fails where they are required
# (NUVL_REQUIRE_LLVMPIPE=1, as in CI), and is skipped elsewhere.
if("$ENV{NUVL_REQUIRE_LLVMPIPE}" STREQUAL "1")
  message(FATAL_ERROR "the OpenGL driver tests were not built: EGL or GL/glcorearb.h is missing "
                      "(Debian packages libegl-dev, libgl-dev, libegl-mesa0, libgl1-mesa-dri)")
endif()
message("SKIPPED: EGL or GL/glcorearb.h is missing (Debian packages libegl-dev, libgl-dev)")
