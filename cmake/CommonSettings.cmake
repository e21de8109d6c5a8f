# One INTERFACE target carries the language standard, the warnings and the Qt strictness
# defines; every target of the project links it.
add_library(lumo_settings INTERFACE)
add_library(lumo::settings ALIAS lumo_settings)

target_compile_features(lumo_settings INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)

if(MSVC)
    target_compile_options(lumo_settings INTERFACE /W4 /utf-8 /permissive-)
    if(LUMO_WERROR)
        target_compile_options(lumo_settings INTERFACE /WX)
    endif()
else()
    target_compile_options(lumo_settings INTERFACE
        -Wall -Wextra -Wpedantic -Wold-style-cast -Woverloaded-virtual -Wnon-virtual-dtor)
    if(LUMO_WERROR)
        target_compile_options(lumo_settings INTERFACE -Werror)
    endif()
endif()

target_compile_definitions(lumo_settings INTERFACE
    QT_NO_CONTEXTLESS_CONNECT
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_FOREACH
    QT_NO_KEYWORDS
    QT_STRICT_ITERATORS
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
)

# Nothing that the Qt found deprecates, up to its own version: call once Qt is found.
function(lumo_disable_deprecated_qt version)
    string(REPLACE "." ";" _parts "${version}")
    list(GET _parts 0 _major)
    list(GET _parts 1 _minor)
    list(GET _parts 2 _patch)
    math(EXPR _hex "(${_major} << 16) | (${_minor} << 8) | ${_patch}" OUTPUT_FORMAT HEXADECIMAL)
    # Qt 6.5 and later read the first name, Qt 6.4 the second.
    target_compile_definitions(lumo_settings INTERFACE QT_DISABLE_DEPRECATED_UP_TO=${_hex}
                                                       QT_DISABLE_DEPRECATED_BEFORE=${_hex})
endfunction()

if(LUMO_SANITIZE)
    set(_lumo_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_compile_options(lumo_settings INTERFACE ${_lumo_san})
    target_link_options(lumo_settings INTERFACE ${_lumo_san})
endif()

# Fuzzing instruments every target for coverage and checks it with the sanitizers;
# only the fuzz executables link libFuzzer's main.
if(LUMO_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "LUMO_FUZZ needs clang (CXX=clang++)")
    endif()
    set(_lumo_fuzz -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_compile_options(lumo_settings INTERFACE ${_lumo_fuzz})
    target_link_options(lumo_settings INTERFACE -fsanitize=address,undefined)
endif()
