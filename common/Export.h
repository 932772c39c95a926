/* NUVL_API marks what libNUVLCompiler exports: the plain entry, the class
 * interface with its records, and the free functions of that interface. The
 * library is built with hidden visibility, so nothing else leaves it. Plain C,
 * so that the C header of the entry can use it too. */
#ifndef NUVL_COMMON_EXPORT_H
#define NUVL_COMMON_EXPORT_H

#if defined(__GNUC__)
#define NUVL_API __attribute__((visibility("default")))
#else
#define NUVL_API
#endif

#endif
