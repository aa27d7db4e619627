# The application fonts: copied at configure time from the Debian font packages into the
# build tree and compiled into the resources under ":/app/fonts". No font file is kept in
# the source tree. "Reader" and "Fira Mono" are stood in for by DejaVu faces; the program
# registers those names as aliases of the stand-ins when it loads the fonts.

# Each entry: <name in the resources>|<file shipped by the package>|<Debian package>
set(QEL_APP_FONTS
    "reader-regular.ttf|DejaVuSans.ttf|fonts-dejavu-core"
    "FiraMono-Regular.ttf|DejaVuSansMono.ttf|fonts-dejavu-core"
    "Roboto-Regular.ttf|Roboto-Regular.ttf|fonts-roboto"
    "texgyreheros-regular.otf|texgyreheros-regular.otf|fonts-texgyre"
    "texgyreheros-bold.otf|texgyreheros-bold.otf|fonts-texgyre"
    "texgyreheros-italic.otf|texgyreheros-italic.otf|fonts-texgyre"
    "texgyreheros-bolditalic.otf|texgyreheros-bolditalic.otf|fonts-texgyre")

set(QEL_FONT_SEARCH_PATHS
    /usr/share/fonts/truetype/dejavu
    /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF
    /usr/share/fonts/truetype/roboto/hinted
    /usr/share/fonts/truetype/roboto
    /usr/share/texmf/fonts/opentype/public/tex-gyre
    /usr/share/fonts/opentype/texgyre
    /usr/share/fonts/opentype/tex-gyre)

set(_qel_font_dir "${CMAKE_CURRENT_BINARY_DIR}/appfonts")
set(_qel_font_entries "")
foreach(_qel_font ${QEL_APP_FONTS})
    string(REPLACE "|" ";" _qel_font "${_qel_font}")
    list(GET _qel_font 0 _qel_name)
    list(GET _qel_font 1 _qel_file)
    list(GET _qel_font 2 _qel_package)
    string(MAKE_C_IDENTIFIER "QEL_FONT_${_qel_file}" _qel_var)
    # A path found by an earlier configure run may have gone with its package.
    if(${_qel_var} AND NOT EXISTS "${${_qel_var}}")
        unset(${_qel_var} CACHE)
    endif()
    find_file(${_qel_var} NAMES "${_qel_file}" PATHS ${QEL_FONT_SEARCH_PATHS} NO_DEFAULT_PATH)
    if(NOT ${_qel_var})
        message(FATAL_ERROR "The font file ${_qel_file} (resource app/fonts/${_qel_name}) was not found in "
            "${QEL_FONT_SEARCH_PATHS}. Install the Debian package ${_qel_package}.")
    endif()
    configure_file("${${_qel_var}}" "${_qel_font_dir}/${_qel_name}" COPYONLY)
    string(APPEND _qel_font_entries "        <file alias=\"${_qel_name}\">appfonts/${_qel_name}</file>\n")
endforeach()

set(QEL_APP_FONTS_QRC "${CMAKE_CURRENT_BINARY_DIR}/appfonts.qrc")
file(CONFIGURE OUTPUT "${QEL_APP_FONTS_QRC}" CONTENT
"<!DOCTYPE RCC>
<RCC version=\"1.0\">
    <qresource prefix=\"/app/fonts\">
@_qel_font_entries@    </qresource>
</RCC>
" @ONLY)
