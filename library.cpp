// The exported entry of the library.
