# Shared build helpers.

# quillfen_warnings(target): the warning set every target of ours compiles with.
function(quillfen_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
endfunction()

# quillfen_sources(out dir): every .cpp below dir (new files are picked up on the next build).
function(quillfen_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${found} PARENT_SCOPE)
endfunction()
