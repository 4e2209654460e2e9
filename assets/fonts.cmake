# The free faces that the font alias table (root/fonts/aliases.plist) names, copied from the
# system's font packages into the resources' fonts/ folder with their licences. scripts/install-deps.sh installs
# the packages: fonts-cherrybomb, fonts-mplus, fonts-open-sans, fonts-liberation2, fonts-comic-neue.
set(TARNIX_FONT_FILES
  /usr/share/fonts/opentype/cherrybomb/CherryBomb-Regular.otf
  /usr/share/fonts/opentype/mplus/Mplus1-Bold.otf
  /usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf
  /usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf
)

set(font_dir ${CMAKE_BINARY_DIR}/assets/fonts)
set(font_outputs)
foreach(font ${TARNIX_FONT_FILES})
  if(NOT EXISTS ${font})
    message(WARNING "Font ${font} is missing (run scripts/install-deps.sh); labels asking for it use the default face")
    continue()
  endif()
  get_filename_component(font_name ${font} NAME)
  add_custom_command(
    OUTPUT ${font_dir}/${font_name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${font_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${font} ${font_dir}/${font_name}
    DEPENDS ${font}
    VERBATIM)
  list(APPEND font_outputs ${font_dir}/${font_name})
endforeach()
# Each face travels with its licence: the package's copyright file goes to fonts/licenses/.
foreach(package fonts-cherrybomb fonts-mplus fonts-open-sans fonts-liberation2 fonts-comic-neue)
  set(copyright /usr/share/doc/${package}/copyright)
  if(NOT EXISTS ${copyright})
    message(WARNING "The licence of ${package} (${copyright}) is missing (run scripts/install-deps.sh)")
    continue()
  endif()
  add_custom_command(
    OUTPUT ${font_dir}/licenses/${package}.copyright
    COMMAND ${CMAKE_COMMAND} -E make_directory ${font_dir}/licenses
    COMMAND ${CMAKE_COMMAND} -E copy ${copyright} ${font_dir}/licenses/${package}.copyright
    DEPENDS ${copyright}
    VERBATIM)
  list(APPEND font_outputs ${font_dir}/licenses/${package}.copyright)
endforeach()
add_custom_target(tarnix_fonts ALL DEPENDS ${font_outputs} COMMENT "Copying fonts")
add_dependencies(tarnix_assets tarnix_fonts)
