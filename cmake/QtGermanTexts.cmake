# Qt's own texts (the edits' context menu, the file and font dialogs, Yes/No, Qt's error
# reasons) in German. The translation is embedded in the program's resources, so the program
# does not depend on where or whether Qt's translations are installed on the operator's machine.
# The file is the same for every platform; a cross build takes it from the build machine.
set(_lumo_qm_hints)
foreach(prefix "${QT6_INSTALL_PREFIX}" "${QT_HOST_PATH}" /usr)
    if(prefix)
        list(APPEND _lumo_qm_hints "${prefix}/share/qt6/translations" "${prefix}/translations")
    endif()
endforeach()
find_file(LUMO_QTBASE_DE_QM qtbase_de.qm
    HINTS ${_lumo_qm_hints}
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
    DOC "Qt's German translation (Debian: qt6-translations-l10n)")
if(NOT LUMO_QTBASE_DE_QM)
    message(FATAL_ERROR "Qt's German translation qtbase_de.qm was not found in: ${_lumo_qm_hints}\n"
                        "Install it (Debian: qt6-translations-l10n, see scripts/install-deps.sh) "
                        "or point LUMO_QTBASE_DE_QM at the file.")
endif()

# Adds the translation to a target's resources as :/lumo/translations/qtbase_de.qm.
function(lumo_embed_qt_german_texts target)
    set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${target}_qt_german.qrc)
    file(CONFIGURE OUTPUT ${qrc} CONTENT
"<!DOCTYPE RCC>
<RCC version=\"1.0\">
    <qresource prefix=\"/lumo/translations\">
        <file alias=\"qtbase_de.qm\">${LUMO_QTBASE_DE_QM}</file>
    </qresource>
</RCC>
")
    target_sources(${target} PRIVATE ${qrc})
    # Stored as it is: the translator then reads it in place, where a compressed one is unpacked
    # at every start. (No zstd either way, which the static Windows Qt has not.)
    set_source_files_properties(${qrc} PROPERTIES AUTORCC_OPTIONS "--no-compress")
    set_target_properties(${target} PROPERTIES AUTORCC ON)
endfunction()
