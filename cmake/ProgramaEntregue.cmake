# orvana_programa_entregue(ALVO NIVEL DESCRICAO): makes ALVO one of the programs we ship. It gets
# the resources of recursos/ (a manifest asking for the execution level NIVEL, asInvoker or
# requireAdministrator; the programs' icon; a version resource with DESCRICAO and the project's
# version, set in one place: project() at the top) and is stripped of its symbols outside Debug
# builds, so that nothing in it names the code's variables (the masked password among them).
# tests/binarios reads every program listed here back.
enable_language(RC)

function(orvana_programa_entregue alvo nivel descricao)
  set(nome ${alvo})
  set(manifesto ${CMAKE_CURRENT_BINARY_DIR}/${alvo}.manifest)
  set(icone ${CMAKE_SOURCE_DIR}/recursos/Orvana.ico)
  string(REPLACE "." "," versao_virgulas ${PROJECT_VERSION})
  configure_file(${CMAKE_SOURCE_DIR}/recursos/Programa.manifest.in ${manifesto} @ONLY)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${alvo}_recursos.rc)
  configure_file(${CMAKE_SOURCE_DIR}/recursos/Programa.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${manifesto};${icone}")
  target_sources(${alvo} PRIVATE ${rc})
  target_link_options(${alvo} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-s>)
  set_property(GLOBAL APPEND PROPERTY ORVANA_PROGRAMAS_ENTREGUES ${alvo})
endfunction()
