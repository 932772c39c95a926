# Installs the built library into a fresh prefix and builds two small hosts
# against the installed copy only: one through find_package(NUVLCompiler), one
# through pkg-config. Both compile a sample shader, and their output must be
# the sample's golden text.
#
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... -DCONFIG=... -DLIBDIR=... -DC_COMPILER=... -DCXX_COMPILER=...
#         -DPKG_CONFIG=... -P InstallTest.cmake
cmake_minimum_required(VERSION 3.25)

set(prefix ${WORK_DIR}/prefix)
set(sample ${SOURCE_DIR}/examples/shaders/textured.nuvl)
file(READ ${SOURCE_DIR}/tests/golden/textured.shaderlab golden)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}\n${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

function(expect_golden host)
  run(${host} ${sample})
  if(NOT output STREQUAL golden)
    message(FATAL_ERROR "${host} wrote other text than tests/golden/textured.shaderlab:\n${output}")
  endif()
  message(STATUS "${host}: golden text")
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --config ${CONFIG} --prefix ${prefix})

# The installed headers are exactly the umbrella header and the project headers that it reaches: none is
# missing, and none is installed that a host cannot reach (an internal header).
set(include_dir ${prefix}/include/NUVLCompiler)
set(reached NUVLCompiler.h)
set(index 0)
list(LENGTH reached count)
while(index LESS count)
  list(GET reached ${index} header)
  if(NOT EXISTS ${include_dir}/${header})
    message(FATAL_ERROR "${header} is included by an installed header but not installed")
  endif()
  file(STRINGS ${include_dir}/${header} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
    if(NOT included IN_LIST reached)
      list(APPEND reached ${included})
    endif()
  endforeach()
  math(EXPR index "${index} + 1")
  list(LENGTH reached count)
endwhile()
file(GLOB_RECURSE installed RELATIVE ${include_dir} ${include_dir}/*)
list(REMOVE_ITEM installed ${reached})
if(installed)
  message(FATAL_ERROR "installed, but not reached from NUVLCompiler.h: ${installed}")
endif()
message(STATUS "installed headers: the ${count} that NUVLCompiler.h reaches")

# The CMake package.
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/install/find_package -B ${WORK_DIR}/find_package
    -DCMAKE_BUILD_TYPE=${CONFIG} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/find_package)
expect_golden(${WORK_DIR}/find_package/find_package_host)

# The pkg-config file, read from the prefix; the installed library is found at run time through the
# rpath that the libdir variable gives.
set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
set(ENV{PKG_CONFIG_LIBDIR} ${prefix}/${LIBDIR}/pkgconfig)
run(${PKG_CONFIG} --cflags NUVLCompiler)
separate_arguments(cflags UNIX_COMMAND "${output}")
run(${PKG_CONFIG} --libs NUVLCompiler)
separate_arguments(libs UNIX_COMMAND "${output}")
run(${PKG_CONFIG} --variable=libdir NUVLCompiler)
string(STRIP "${output}" libdir)
run(${C_COMPILER} -std=c99 -Wall -Wextra -Werror ${cflags} ${SOURCE_DIR}/tests/install/pkg_config/host.c
    ${libs} -Wl,-rpath,${libdir} -o ${WORK_DIR}/pkg_config_host)
expect_golden(${WORK_DIR}/pkg_config_host)
