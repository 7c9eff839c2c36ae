# The question bank ships in the resources' quiz/ folder, where the question
# module reads it.
set(quiz_bank_source ${CMAKE_CURRENT_LIST_DIR}/question_bank.json)
set(quiz_bank_output ${LUMENARY_RESOURCES}/quiz/question_bank.json)
add_custom_command(OUTPUT ${quiz_bank_output}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LUMENARY_RESOURCES}/quiz
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${quiz_bank_source} ${quiz_bank_output}
  DEPENDS ${quiz_bank_source} VERBATIM)
add_custom_target(quiz_data ALL DEPENDS ${quiz_bank_output})
add_dependencies(lumenary_scenes quiz_data)
