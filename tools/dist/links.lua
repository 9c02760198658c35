-- The guide's links to its worksheets name the Markdown sources; printed, they lead to the pages built beside it.
function Link(link)
    if not link.target:match("^%a+:") then
        link.target = link.target:gsub("%.md$", ".html"):gsub("%.md#", ".html#")
    end
    return link
end
