# cmake -DNM=<nm> -DLIBRARY=<libNUVLCompiler.so> -P StaticTlsCheck.cmake
#
# Fails when the library reaches thread-local data through __tls_get_addr, that is when some of its TLS is
# not built with the initial-exec model: a host that dlopens it would then get a dynamic TLS block, whose
# bounds the sanitizer runtimes can misread.
execute_process(COMMAND ${NM} -D --undefined-only ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
if(symbols MATCHES "__tls_get_addr")
  message(FATAL_ERROR "${LIBRARY} calls __tls_get_addr: build its thread-local data with -ftls-model=initial-exec")
endif()
