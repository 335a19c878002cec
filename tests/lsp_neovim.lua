-- The language server in a real client: Neovim's built-in LSP client, headless. Opens the
-- scripts folder of a sample game folder, waits for the diagnostics, asks for completion inside
-- a bracket and hovers one; then, in a game folder with a dump of the script API, completes
-- members after '.'. Run by CTest:
--   nvim --headless --clean -n -i NONE -c "luafile tests/lsp_neovim.lua"
-- with TESSAFORM_BINARY (the program) and TESSAFORM_TEST_DATA (tests/data) in the environment.
-- Exits with 0 when every check holds, else names the failed checks and exits with 1.

local failures = {}
local function check(ok, what)
  if not ok then table.insert(failures, what) end
end

local function finish()
  if #failures == 0 then
    io.stdout:write('lsp_neovim: every check holds\n')
    vim.cmd('qall!')
  else
    io.stderr:write('lsp_neovim: failed:\n  ' .. table.concat(failures, '\n  ') .. '\n')
    vim.cmd('cquit 1')
  end
end

local ok, err = pcall(function()
  local binary = assert(os.getenv('TESSAFORM_BINARY'), 'TESSAFORM_BINARY is not set')
  local data = assert(os.getenv('TESSAFORM_TEST_DATA'), 'TESSAFORM_TEST_DATA is not set')

  -- The sample game folder: its log, and scripts that load in the order a, b, c.
  local game = vim.fn.tempname()
  local scripts = game .. '/scripts'
  vim.fn.mkdir(scripts, 'p')
  vim.fn.writefile(vim.fn.readfile(data .. '/pack/crafttweaker.log', 'b'),
    game .. '/crafttweaker.log', 'b')
  vim.fn.writefile({ '#priority 10', 'val ingot = <minecraft:iron_ingt>;' }, scripts .. '/a.zs')
  vim.fn.writefile({ '#priority 5', 'val x = [1,,2];' }, scripts .. '/b.zs')
  vim.fn.writefile({ 'print("later");' }, scripts .. '/c.zs')

  local exit_code
  local client_id = vim.lsp.start_client({
    name = 'tessaform',
    cmd = { binary, '--lsp' },
    root_dir = scripts,
    flags = { debounce_text_changes = 0 },
    on_exit = function(code) exit_code = code end,
  })
  check(client_id ~= nil, 'the server starts')
  if not client_id then return end

  vim.cmd('edit ' .. vim.fn.fnameescape(scripts .. '/c.zs'))
  local buffer = vim.api.nvim_get_current_buf()
  vim.lsp.buf_attach_client(buffer, client_id)

  local function diagnostics_of(name)
    local b = vim.uri_to_bufnr(vim.uri_from_fname(scripts .. '/' .. name))
    return vim.diagnostic.get(b)
  end
  local function find(list, pred)
    for _, d in ipairs(list) do
      if pred(d) then return d end
    end
  end

  -- The pack's lists are read, the scripts checked in load order.
  local unknown
  vim.wait(30000, function()
    unknown = find(diagnostics_of('a.zs'), function(d)
      return d.message:find('minecraft:iron_ingot', 1, true) ~= nil
    end)
    return unknown ~= nil and #diagnostics_of('c.zs') > 0
  end, 50)
  check(unknown ~= nil, 'a.zs: the unknown id with its suggestion minecraft:iron_ingot')
  if unknown then
    check(unknown.lnum == 1 and unknown.col == 12, 'a.zs: the unknown id at line 2, column 13')
    check(unknown.severity == vim.diagnostic.severity.ERROR, 'a.zs: the unknown id is an error')
  end
  local parse = diagnostics_of('b.zs')[1]
  check(parse ~= nil and parse.lnum == 1 and parse.col == 11,
    'b.zs: the parse error at the game\'s line 2, column 12')
  local skipped = diagnostics_of('c.zs')[1]
  check(skipped ~= nil and skipped.lnum == 0 and
    skipped.severity == vim.diagnostic.severity.INFO and
    skipped.message:find('b.zs', 1, true) ~= nil and skipped.message:find('2', 1, true) ~= nil,
    'c.zs: the notice that the game skips it, naming b.zs and its line')

  -- Completion inside a bracket being typed, kept and inserted as Neovim 0.7's omnifunc does
  -- it (runtime/lua/vim/lsp.lua, lsp.omnifunc): the start of the completion is the items'
  -- common textEdit start (items with a filterText do not count), else the keyword before the
  -- cursor; util.text_document_completion_list_to_complete_items keeps the items whose word
  -- begins with the text from that start; complete() puts the chosen word there.
  local function omnicomplete(line, column, wanted, buf, cid)
    buf = buf or buffer
    cid = cid or client_id
    vim.api.nvim_buf_set_lines(buf, 0, -1, false,
      { line, 'val known = <minecraft:iron_ingot>;' })
    local uri = vim.uri_from_bufnr(buf)
    local answers = vim.lsp.buf_request_sync(buf, 'textDocument/completion', {
      textDocument = { uri = uri },
      position = { line = 0, character = column },
    }, 10000)
    local result = answers and answers[cid] and answers[cid].result
    if not result then return nil, {} end
    local items = vim.lsp.util.extract_completion_items(result)
    local start
    for _, item in ipairs(items) do
      if item.filterText == nil and item.textEdit and item.textEdit.range.start.line == 0 then
        if start and start ~= item.textEdit.range.start.character then
          start = nil
          break
        end
        start = item.textEdit.range.start.character
      end
    end
    local line_to_cursor = line:sub(1, column)
    local startbyte = start or vim.fn.match(line_to_cursor, '\\k*$')
    local prefix = line:sub(startbyte + 1, column)
    local matches = vim.lsp.util.text_document_completion_list_to_complete_items(result, prefix)
    local kept = {}
    for _, m in ipairs(matches) do table.insert(kept, m.abbr) end
    for _, m in ipairs(matches) do
      if m.abbr == wanted then
        return line:sub(1, startbyte) .. m.word .. line:sub(column + 1), kept, m
      end
    end
    return nil, kept
  end

  local inserted, kept, chosen = omnicomplete('val i = <minecraft:iro', 22, 'iron_ingot')
  check(inserted == 'val i = <minecraft:iron_ingot>',
    'omnifunc keeps iron_ingot in <minecraft:iro and inserts <minecraft:iron_ingot> (got ' ..
    tostring(inserted) .. '; kept ' .. table.concat(kept, ', ') .. ')')
  check(chosen ~= nil and chosen.menu:find('铁锭', 1, true) ~= nil,
    'the completion menu shows the display name 铁锭')
  inserted = omnicomplete('val i = <minecraft:iron_i>;', 25, 'iron_ingot')
  check(inserted == 'val i = <minecraft:iron_ingot>;',
    'in a closed bracket: <minecraft:iron_ingot> (got ' .. tostring(inserted) .. ')')
  inserted = omnicomplete('val i = <minecr', 15, 'minecraft:iron_ingot')
  check(inserted == 'val i = <minecraft:iron_ingot>',
    'the namespace typed in part: <minecraft:iron_ingot> (got ' .. tostring(inserted) .. ')')
  inserted = omnicomplete('val o = <ore:ingotI', 19, 'ingotIron')
  check(inserted == 'val o = <ore:ingotIron>',
    'an ore name: <ore:ingotIron> (got ' .. tostring(inserted) .. ')')
  local buffer_uri = vim.uri_from_bufnr(buffer)

  -- Hover on a known bracket.
  vim.api.nvim_buf_set_lines(buffer, 0, -1, false,
    { 'val i = <minecraft:iro', 'val known = <minecraft:iron_ingot>;' })
  local answers = vim.lsp.buf_request_sync(buffer, 'textDocument/hover', {
    textDocument = { uri = buffer_uri },
    position = { line = 1, character = 16 },
  }, 10000)
  local hover = answers and answers[client_id] and answers[client_id].result
  local words = hover and hover.contents and (hover.contents.value or hover.contents) or ''
  check(type(words) == 'string' and words:find('铁锭', 1, true) ~= nil,
    'hover on <minecraft:iron_ingot> names 铁锭')

  -- Members after '.', from a game folder with a dump of the script API: the method's name is
  -- kept for the typed word and inserted after the '.'.
  local api_game = vim.fn.tempname()
  vim.fn.mkdir(api_game .. '/scripts', 'p')
  vim.fn.writefile(vim.fn.readfile(data .. '/api/game/crafttweaker.log', 'b'),
    api_game .. '/crafttweaker.log', 'b')
  local api_exit
  local api_client = vim.lsp.start_client({
    name = 'tessaform-api',
    cmd = { binary, '--lsp' },
    root_dir = api_game .. '/scripts',
    flags = { debounce_text_changes = 0 },
    on_exit = function(code) api_exit = code end,
  })
  check(api_client ~= nil, 'a second server starts')
  if api_client then
    vim.cmd('edit ' .. vim.fn.fnameescape(api_game .. '/scripts/m.zs'))
    local api_buffer = vim.api.nvim_get_current_buf()
    vim.lsp.buf_attach_client(api_buffer, api_client)
    local member, member_kept
    vim.wait(30000, function()
      member, member_kept = omnicomplete('recipes.addSha', 14, 'addShaped', api_buffer, api_client)
      return member ~= nil
    end, 200)
    check(member == 'recipes.addShaped',
      'omnifunc keeps addShaped after recipes.addSha and inserts recipes.addShaped (got ' ..
      tostring(member) .. '; kept ' .. table.concat(member_kept or {}, ', ') .. ')')
    member = omnicomplete('val s = <minecraft:stone>.withT', 31, 'withTag', api_buffer, api_client)
    check(member == 'val s = <minecraft:stone>.withTag',
      'after a bracket\'s \'.\': withTag (got ' .. tostring(member) .. ')')
    vim.lsp.stop_client(api_client)
    vim.wait(10000, function() return api_exit ~= nil end, 50)
  end

  -- A clean end: shutdown, exit, exit code 0.
  vim.lsp.stop_client(client_id)
  vim.wait(10000, function() return exit_code ~= nil end, 50)
  check(exit_code == 0, 'the server exits with 0 after shutdown (got ' .. tostring(exit_code) .. ')')
end)
if not ok then table.insert(failures, 'error: ' .. tostring(err)) end
finish()
