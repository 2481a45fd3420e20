# Converts the flat-XML report templates (SOURCES, a list of .fods) to .ods and .xls in
# OUT_DIR, with a LibreOffice profile of its own (PROFILE) so that parallel builds and a
# running office do not meet. One office start per format converts every template. A loaded
# machine may take many minutes for it: the office is ended only when it has done no work for
# ten minutes (watch-office.sh).
file(REMOVE_RECURSE ${PROFILE})
file(MAKE_DIRECTORY ${OUT_DIR})
foreach(_fmt ods xls)
  set(_outputs)
  foreach(_src ${SOURCES})
    get_filename_component(_name ${_src} NAME)
    string(REGEX REPLACE "\\.fods$" ".${_fmt}" _name "${_name}")
    list(APPEND _outputs "${OUT_DIR}/${_name}")
  endforeach()
  # A file from an earlier build must not pass for one converted now.
  file(REMOVE ${_outputs})
  execute_process(
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/watch-office.sh 600
            soffice -env:UserInstallation=file://${PROFILE} --headless --norestore --nologo
            --convert-to ${_fmt} --outdir ${OUT_DIR} ${SOURCES}
    RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  set(_failed)
  foreach(_src _output IN ZIP_LISTS SOURCES _outputs)
    if(NOT EXISTS "${_output}")
      list(APPEND _failed "${_src}")
    endif()
  endforeach()
  if(NOT _failed AND NOT _rc EQUAL 0)
    set(_failed ${SOURCES})
  endif()
  if(_failed)
    file(REMOVE_RECURSE ${PROFILE})
    list(JOIN _failed ", " _failed)
    message(FATAL_ERROR "LibreOffice did not convert ${_failed} to ${_fmt} (exit code ${_rc}): ${_out} ${_err}")
  endif()
endforeach()
file(REMOVE_RECURSE ${PROFILE})
