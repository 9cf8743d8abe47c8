# Icons travel inside the module that shows them: the SVG documents of data/icons are compiled
# into the library as text constants.
#
# classwright_embed_icons(TARGET HEADER name.h ICONS file.svg...) generates the header in the
# target's binary directory (included as "<source dir relative to the project>/name.h") with
# one constant per file: folder-open.svg gives `inline constexpr char kFolderOpenSvg[]`. The
# header is made again whenever one of the files changes.
#
# Run as a script (cmake -DOUTPUT=header -P EmbedIcons.cmake file.svg...), the file writes
# that header.

if(CMAKE_SCRIPT_MODE_FILE)
  # The words after the script's name are the icon files.
  set(files)
  set(after_script FALSE)
  math(EXPR last "${CMAKE_ARGC} - 1")
  foreach(i RANGE ${last})
    if(after_script)
      list(APPEND files "${CMAKE_ARGV${i}}")
    elseif("${CMAKE_ARGV${i}}" STREQUAL "${CMAKE_SCRIPT_MODE_FILE}")
      set(after_script TRUE)
    endif()
  endforeach()

  set(text "// Made by cmake/EmbedIcons.cmake from data/icons; edit the SVG files instead.\n")
  string(APPEND text "#pragma once\n")
  foreach(file IN LISTS files)
    get_filename_component(stem "${file}" NAME_WE)
    # "class-notebook" -> "ClassNotebook"
    string(REPLACE "-" ";" words "${stem}")
    set(name "")
    foreach(word IN LISTS words)
      string(SUBSTRING "${word}" 0 1 first)
      string(SUBSTRING "${word}" 1 -1 rest)
      string(TOUPPER "${first}" first)
      string(APPEND name "${first}${rest}")
    endforeach()
    file(READ "${file}" svg)
    if(svg MATCHES "\\)svg\"")
      message(FATAL_ERROR "${file} holds the text )svg\" that ends the embedded constant")
    endif()
    string(APPEND text "\ninline constexpr char k${name}Svg[] = R\"svg(${svg})svg\";\n")
  endforeach()
  file(WRITE "${OUTPUT}" "${text}")
  return()
endif()

set(CLASSWRIGHT_EMBED_ICONS_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(classwright_embed_icons target)
  cmake_parse_arguments(E "" "HEADER" "ICONS" ${ARGN})
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${E_HEADER})
  set(inputs)
  foreach(icon IN LISTS E_ICONS)
    list(APPEND inputs ${PROJECT_SOURCE_DIR}/data/icons/${icon})
  endforeach()
  file(RELATIVE_PATH shown ${PROJECT_BINARY_DIR} ${output})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -P ${CLASSWRIGHT_EMBED_ICONS_SCRIPT} ${inputs}
    DEPENDS ${inputs} ${CLASSWRIGHT_EMBED_ICONS_SCRIPT}
    COMMENT "Embedding the icons of ${shown}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
  target_include_directories(${target} PRIVATE ${PROJECT_BINARY_DIR})
endfunction()
