" CraftTweaker scripts are ZenScript, whatever other file type claims the .zs extension.
autocmd BufRead,BufNewFile *.zs set filetype=zenscript
