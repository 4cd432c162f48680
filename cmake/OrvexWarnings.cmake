# Warnings are errors on our own code.
function(orvex_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
