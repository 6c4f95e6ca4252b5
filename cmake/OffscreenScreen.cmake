# lumera_offscreen_screen(<var> <width> <height> [<ratio>]): writes a configuration of Qt's
# offscreen platform with one screen of <width> x <height> pixels (96 dpi, window frames on) into
# the build tree, and sets <var> to the platform string that selects it, for QT_QPA_PLATFORM.
# Without one the offscreen screen is 800 x 800, too small for the window, which then scrolls its
# client area. <ratio> is the screen's device pixel ratio (1 unless given); the size is the one
# the widgets see, so the screen has <width> * <ratio> device pixels across.
function(lumera_offscreen_screen var width height)
  set(dpr 1.0)
  set(name screen-${width}x${height})
  if(ARGC GREATER 3)
    set(dpr ${ARGV3})
    set(name ${name}@${dpr})
  endif()
  set(file ${CMAKE_BINARY_DIR}/offscreen/${name}.json)
  file(CONFIGURE OUTPUT ${file} @ONLY CONTENT [[{
  "synchronousWindowSystemEvents": false,
  "windowFrameMargins": true,
  "screens": [
    { "name": "Screen@width@x@height@", "x": 0, "y": 0, "width": @width@, "height": @height@,
      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": @dpr@ }
  ]
}
]])
  set(${var} "offscreen:configfile=${file}" PARENT_SCOPE)
endfunction()
