# xxhash as the target Xxhash::xxhash. On Linux the system's library; for Windows only its
# header, used inline (XXH_INLINE_ALL), and copied into the build tree so that the build
# machine's include folder stays off the target's include path.
if(WIN32)
  find_file(XXHASH_HEADER xxhash.h PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
            REQUIRED)
  set(xxhash_dir ${PROJECT_BINARY_DIR}/xxhash)
  configure_file(${XXHASH_HEADER} ${xxhash_dir}/xxhash.h COPYONLY)
  add_library(Xxhash::xxhash INTERFACE IMPORTED)
  target_include_directories(Xxhash::xxhash SYSTEM INTERFACE ${xxhash_dir})
  target_compile_definitions(Xxhash::xxhash INTERFACE XXH_INLINE_ALL)
else()
  find_path(XXHASH_INCLUDE_DIR xxhash.h REQUIRED)
  find_library(XXHASH_LIBRARY xxhash REQUIRED)
  add_library(Xxhash::xxhash UNKNOWN IMPORTED)
  set_target_properties(Xxhash::xxhash PROPERTIES IMPORTED_LOCATION ${XXHASH_LIBRARY}
                        INTERFACE_INCLUDE_DIRECTORIES ${XXHASH_INCLUDE_DIR})
endif()
