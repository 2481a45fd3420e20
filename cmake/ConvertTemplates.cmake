# Converts the flat-XML report templates (SOURCES, a list of .fods) to .ods and .xls in
# OUT_DIR, with a LibreOffice profile of its own (PROFILE) so that parallel builds and a
# running office do not meet.
file(REMOVE_RECURSE ${PROFILE})
file(MAKE_DIRECTORY ${OUT_DIR})
foreach(_fmt ods xls)
  execute_process(
    COMMAND soffice -env:UserInstallation=file://${PROFILE} --headless --norestore --nologo
            --convert-to ${_fmt} --outdir ${OUT_DIR} ${SOURCES}
    RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err TIMEOUT 300)
  foreach(_src ${SOURCES})
    get_filename_component(_name ${_src} NAME)
    string(REGEX REPLACE "\\.fods$" ".${_fmt}" _name "${_name}")
    if(NOT _rc EQUAL 0 OR NOT EXISTS "${OUT_DIR}/${_name}" OR "${_src}" IS_NEWER_THAN "${OUT_DIR}/${_name}")
      file(REMOVE_RECURSE ${PROFILE})
      message(FATAL_ERROR "LibreOffice did not convert ${_src} to ${_fmt} (${_rc}): ${_out} ${_err}")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE ${PROFILE})
