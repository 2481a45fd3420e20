# Copies the shipped files into the program folder without replacing a database or list already there.
file(MAKE_DIRECTORY ${APP_DIR})
if(NOT EXISTS ${APP_DIR}/Zarvel.mdb)
  file(COPY_FILE ${SHIPPED_DB} ${APP_DIR}/Zarvel.mdb)
endif()
foreach(_f Venituri.txt bife.txt acte.txt)
  if(NOT EXISTS ${APP_DIR}/${_f})
    file(COPY_FILE ${SRC_DIR}/${_f} ${APP_DIR}/${_f})
  endif()
endforeach()
# The version text belongs to the build, not to the office.
file(COPY_FILE ${SRC_DIR}/version.txt ${APP_DIR}/version.txt)
# The key that checks downloaded updates belongs to the build too.
file(COPY_FILE ${SRC_DIR}/update.pub ${APP_DIR}/update.pub)
