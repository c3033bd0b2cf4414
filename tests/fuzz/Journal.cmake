# The run journal's reader: a corpus replayed by a unit test on POSIX builds, and a libFuzzer
# target (clang, VELTRANE_FUZZ=ON) that grows it. Depends on veltrane_run only.
add_library(veltrane_journal_check STATIC ${CMAKE_CURRENT_LIST_DIR}/JournalCheck.cpp)
target_link_libraries(veltrane_journal_check PUBLIC veltrane_run)

# The corpus is read from the source tree by its POSIX path, which a Windows build under Wine
# would not find: the POSIX builds (the sanitizer build among them) replay it.
if(VELTRANE_PLATFORM STREQUAL "posix")
    add_executable(veltrane_journal_corpus_tests ${CMAKE_CURRENT_LIST_DIR}/JournalCorpusTest.cpp)
    target_compile_definitions(veltrane_journal_corpus_tests PRIVATE
        VELTRANE_JOURNAL_CORPUS="${CMAKE_CURRENT_LIST_DIR}/corpus/journal")
    target_link_libraries(veltrane_journal_corpus_tests
        PRIVATE veltrane_journal_check GTest::gtest_main)
    gtest_discover_tests(veltrane_journal_corpus_tests PROPERTIES LABELS unit)
endif()

if(VELTRANE_FUZZ)
    add_executable(veltrane_journal_fuzz ${CMAKE_CURRENT_LIST_DIR}/JournalFuzz.cpp)
    target_compile_options(veltrane_journal_fuzz PRIVATE -fsanitize=fuzzer)
    target_link_options(veltrane_journal_fuzz PRIVATE -fsanitize=fuzzer)
    target_link_libraries(veltrane_journal_fuzz PRIVATE veltrane_journal_check)
endif()
