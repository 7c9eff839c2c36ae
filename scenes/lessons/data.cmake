# The lesson data files ship in the resources' lessons/ folder, where the
# lesson scenes are registered from at start.
file(GLOB LUMENARY_LESSON_DATA CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/*.json)
set(lesson_data_outputs)
foreach(f ${LUMENARY_LESSON_DATA})
  get_filename_component(n ${f} NAME)
  add_custom_command(OUTPUT ${LUMENARY_RESOURCES}/lessons/${n}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LUMENARY_RESOURCES}/lessons
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${LUMENARY_RESOURCES}/lessons/${n}
    DEPENDS ${f} VERBATIM)
  list(APPEND lesson_data_outputs ${LUMENARY_RESOURCES}/lessons/${n})
endforeach()
add_custom_target(lesson_data ALL DEPENDS ${lesson_data_outputs})
add_dependencies(lumenary_scenes lesson_data)
