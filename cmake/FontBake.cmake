# lv_bake_font(TARGET <name> FONT <file.ttf> OUTPUT <file.sdf> BAKER <program>)
# Bakes the font's distance-field atlas at build time into OUTPUT (the file the game takes
# beside the font), made again when the font or the baker changes. BAKER is the native
# bake_font: its target in a native build, a path to one built natively in a cross build.
# TARGET builds the bake; its property LV_BAKE names the file.
function(lv_bake_font)
  cmake_parse_arguments(ARG "" "TARGET;FONT;OUTPUT;BAKER" "DEPENDS" ${ARGN})
  add_custom_command(OUTPUT ${ARG_OUTPUT}
    COMMAND ${ARG_BAKER} ${ARG_FONT} ${ARG_OUTPUT}
    DEPENDS ${ARG_BAKER} ${ARG_FONT} ${ARG_DEPENDS}
    COMMENT "Baking the distance field of ${ARG_FONT}"
    VERBATIM)
  add_custom_target(${ARG_TARGET} DEPENDS ${ARG_OUTPUT})
  set_property(TARGET ${ARG_TARGET} PROPERTY LV_BAKE ${ARG_OUTPUT})
endfunction()
