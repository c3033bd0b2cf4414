# The Windows version resource of a program: product, version and company (as in its registry key,
# Software\PELLUCID FORGE), from project(VERSION), with the description given.
function(veltrane_version_info target description)
    set(VELTRANE_NAME ${target})
    set(VELTRANE_FILE ${target}.exe)
    set(VELTRANE_DESCRIPTION ${description})
    set(generated ${PROJECT_BINARY_DIR}/generated/${target}-version.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/VersionInfo.rc.in ${generated} @ONLY)
    target_sources(${target} PRIVATE ${generated})
endfunction()
